#pragma once

namespace engine {
class Engine;
}
namespace sdk {
class Sdk;
}

namespace game {

// The phone services as the managers reach them: none until the sdk has been configured,
// so a manager in a run without services stays quiet instead of throwing.
class ServiceSdk {
public:
    ServiceSdk() = delete;

    static sdk::Sdk* Of(engine::Engine& engine);
    // Of the current engine.
    static sdk::Sdk* Current();
};

}  // namespace game
