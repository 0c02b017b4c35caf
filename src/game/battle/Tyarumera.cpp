#include "game/battle/Tyarumera.h"

Tyarumera::~Tyarumera() = default;
