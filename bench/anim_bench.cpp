/*
 * Times the posing of 20 small skeletons in three ways: sampling a pose already set, setting and
 * then sampling it, and stepping a whole engine frame while a clip plays. Shared helpers build the
 * skeletons and the still pose, and each benchmark makes its engine and characters before the
 * timed loop. Bone paths tie the two sides together, as the objects and the clips are built from
 * the same strings.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kCharacters = 20;

// An 11-bone humanoid: hips, spine, chest, head, two arms of two bones, two legs of two bones.
const std::vector<std::string>& BonePaths() {
    // Parents stand before their children, an order MakeCharacter relies on when it looks each
    // parent up.
    static const std::vector<std::string> paths = {
        "hips",
        "hips/spine",
        "hips/spine/chest",
        "hips/spine/chest/head",
        "hips/spine/chest/armL",
        "hips/spine/chest/armL/foreArmL",
        "hips/spine/chest/armR",
        "hips/spine/chest/armR/foreArmR",
        "hips/legL",
        "hips/legL/shinL",
        "hips/legR",
    };
    return paths;
}

engine::ClipPlayer& MakeCharacter(engine::Engine& e, int index) {
    auto& root = e.CreateGameObject("character" + std::to_string(index)).transform();
    for (const auto& path : BonePaths()) {
        // For "hips/spine/chest" the last slash is at 10: the parent is found by "hips/spine" and
        // the object is named "chest". "hips" has no slash, so it hangs from the root under its
        // whole name.
        const auto slash = path.rfind('/');
        engine::Transform* parent = slash == std::string::npos ? &root : root.Find(path.substr(0, slash));
        e.CreateGameObject(path.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    }
    return root.gameObject().AddComponent<engine::ClipPlayer>();
}

std::shared_ptr<const engine::AnimationClip> MakePose() {
    std::map<std::string, engine::Vector3> pose;
    // The angles differ from bone to bone: the first gets (5, -2.5, 1.25), the second (12, -6, 3),
    // and the eleventh starts from 75.
    float angle = 5.0f;
    for (const auto& path : BonePaths()) {
        pose[path] = {angle, -angle * 0.5f, angle * 0.25f};
        angle += 7.0f;
    }
    return std::make_shared<const engine::AnimationClip>(engine::AnimationClip::Pose("pose", pose));
}

// Every character takes a pose and shows it at once, as hiders do when the player picks one.
void BM_SamplePoseOn20CharactersOf11Bones(benchmark::State& state) {
    engine::Engine e;
    const auto pose = MakePose();
    std::vector<engine::ClipPlayer*> players;
    for (int i = 0; i < kCharacters; ++i) {
        players.push_back(&MakeCharacter(e, i));
        players.back()->set_clip(pose);
    }
    for (auto _ : state)
        for (auto* p : players) p->SampleNow();
    // Counts bones: 20 x 11 = 220 items for each iteration.
    state.SetItemsProcessed(state.iterations() * kCharacters * static_cast<long long>(BonePaths().size()));
}
BENCHMARK(BM_SamplePoseOn20CharactersOf11Bones)->Unit(benchmark::kMicrosecond);

// Setting a new pose clip (which binds its paths afresh) and showing it.
void BM_SetAndSamplePoseOn20Characters(benchmark::State& state) {
    engine::Engine e;
    const auto pose = MakePose();
    std::vector<engine::ClipPlayer*> players;
    for (int i = 0; i < kCharacters; ++i) players.push_back(&MakeCharacter(e, i));
    for (auto _ : state)
        for (auto* p : players) {
            p->set_clip(pose);
            p->SampleNow();
        }
    // Counts characters, 20 for each iteration, so this item rate does not compare with the bone
    // rate above.
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_SetAndSamplePoseOn20Characters)->Unit(benchmark::kMicrosecond);

// A whole engine frame with 20 characters playing a looping 11-bone clip.
void BM_FrameWith20PlayingCharacters(benchmark::State& state) {
    engine::Engine e;
    auto walk = std::make_shared<engine::AnimationClip>("walk", 1.0f, true);
    // The first and last keys are equal, so the loop closes without a jump.
    for (const auto& path : BonePaths())
        walk->SetEulerKeys(path, {{0.0f, {-20, 0, 0}}, {0.5f, {20, 10, 0}}, {1.0f, {-20, 0, 0}}});
    walk->AddEvent(0.5f, "Footstep");
    for (int i = 0; i < kCharacters; ++i) {
        auto& player = MakeCharacter(e, i);
        player.DefineMethod("Footstep", [] {});
        player.Play(walk);
    }
    // The engine is kept from one iteration to the next, so 60 iterations step through about one
    // second of game time.
    for (auto _ : state) e.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_FrameWith20PlayingCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
