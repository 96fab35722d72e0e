#pragma once
#include <utility>

#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Managers/StatManager.h"

namespace Quillfen::Managers {

// A manager's factor on the stat manager's multiplier list. Given another stat manager it moves
// there (removed from the old one first); it is removed when it is reset or goes with its manager.
class StatMultiplierProvider {
public:
    template <typename Provider>
    void Bind(StatManager* statManager, Provider&& provider) {
        if (statManager_.get() == statManager && connection_) return;
        connection_.Reset();
        statManager_ = Engine::Ref<StatManager>(statManager);
        if (statManager) connection_ = statManager->MultiplierRequested().AddScoped(std::forward<Provider>(provider));
    }
    void Reset() {
        connection_.Reset();
        statManager_.reset();
    }

private:
    Engine::Ref<StatManager> statManager_;
    Engine::ScopedConnection connection_;
};

}  // namespace Quillfen::Managers
