#pragma once
// The noise of a trigger: `intensity` where `source` stands, while it is active in the hierarchy;
// a missing (destroyed) source makes none.
#include "core/services/NoiseIntensity.h"

namespace Engine {
class GameObject;
}

namespace Orvalis::Game::Audio {

class INoiseManager;

void MakeNoiseAtObject(INoiseManager& noiseManager, Engine::GameObject* source, NoiseIntensity intensity);

}  // namespace Orvalis::Game::Audio
