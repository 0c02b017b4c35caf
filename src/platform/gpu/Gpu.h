// Umbrella header of the GPU layer: device, context, swap chain and objects.
#pragma once
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuObjects.h"
#include "platform/gpu/GpuSwapChain.h"
#include "platform/gpu/GpuTypes.h"
