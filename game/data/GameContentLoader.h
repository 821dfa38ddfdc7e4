#pragma once

#include <memory>
#include <span>

#include "game/data/ContentSession.h"
#include "game/data/GameContent.h"

namespace game {

// Reads GameContent file by file through one ContentSession, so that a walk over
// the whole content folder (start-up, --validate-content) can run these steps
// among the other files' and list every problem once.
class GameContentLoader {
public:
    // One file: its path under the content folder, what it fills, and the step that reads it.
    struct Step {
        const char* file;
        const char* fills;
        void (*read)(GameContentLoader&);
    };

    explicit GameContentLoader(ContentSession& session);
    ~GameContentLoader();
    GameContentLoader(const GameContentLoader&) = delete;
    GameContentLoader& operator=(const GameContentLoader&) = delete;

    // Every file of GameContent, in the order they must be read: a file may
    // name entries of the files above it.
    static std::span<const Step> Steps();

    // What the steps have read so far.
    const GameContent& content() const;
    GameContent Take();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace game
