/*
 * Registers the mine defence runtime with five tunable fields, then adds three synthesised clips
 * to the shared resources, so one call makes both the component and its sounds available.
 */
#include "game/Scenes/MinigameRegistration.h"

#include "engine/Audio/SynthClips.h"
#include "engine/Core/Resources.h"
#include "engine/Scene/ComponentRegistry.h"
#include "game/Minigames/MineShipDefenceRuntime.h"

namespace Quillfen {

void RegisterMinigameComponents() {
    using Engine::Prop::Field;
    using Minigames::MineShipDefenceRuntime;
    Engine::ComponentRegistry::Register<MineShipDefenceRuntime>(
        "MineShipDefenceRuntime", {Field("movementSpeed", &MineShipDefenceRuntime::movementSpeed),
                                   Field("attackGap", &MineShipDefenceRuntime::attackGap),
                                   Field("projectileSpeed", &MineShipDefenceRuntime::projectileSpeed),
                                   Field("projectileWidth", &MineShipDefenceRuntime::projectileWidth),
                                   Field("impactSize", &MineShipDefenceRuntime::impactSize)});
    // Drawn by the synthesiser until recorded sounds exist.
    using Engine::SynthClips;
    // Each name is given twice, once as the key the clip is stored under and once to the
    // synthesiser. Change both together, along with whatever looks the clip up by that key.
    Engine::Resources::Register<Engine::AudioClip>("MineDefence.SaucerFire", SynthClips::Shot("MineDefence.SaucerFire"));
    Engine::Resources::Register<Engine::AudioClip>("MineDefence.ShipImpact", SynthClips::Pop("MineDefence.ShipImpact"));
    Engine::Resources::Register<Engine::AudioClip>("MineDefence.ShipDestruction",
                                                   SynthClips::FailSting("MineDefence.ShipDestruction"));
}

}  // namespace Quillfen
