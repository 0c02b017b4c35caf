/*
 * Copies the white texture pointer that FwDirect3D holds at construction; a later change there
 * does not reach the material.
 */
#include "framework/model/FwMaterial.h"

#include "framework/graphics/FwDirect3D.h"

FwMaterial::FwMaterial()
    : BaseColorTexture(FwDirect3D::GetInstance().GetWhiteTexture()),
      MetallicRoughnessTexture(FwDirect3D::GetInstance().GetWhiteTexture()),
      EmissiveTexture(FwDirect3D::GetInstance().GetWhiteTexture()) {}
