/*
 * Fixes the rules of four singleton bases and of the type names used for their objects. Instance()
 * returns the registered component while it lives, otherwise searches the scene, and creates one
 * only if the search finds none; after quit, Hub's lookup returns null instead. A component
 * registers itself when it is created, so the latest one wins. The tests share these types across
 * many engines, so what one engine leaves behind must read as absent in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/QoSingleton.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonDestroy.h"
#include "game/core/SingletonDontDestroy.h"
#include "game/core/TypeName.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Engine;
using engine::LogLevel;
using test_support::LogCapture;

// Empty classes are enough: each base is a template over its derived class, so each type gets an
// Instance() of its own.
class Hub : public game::Singleton<Hub> {};
class Panel : public game::QoSingleton<Panel> {};
class SceneRig : public game::SingletonDestroy<SceneRig> {};
class KeptRig : public game::SingletonDontDestroy<KeptRig> {};

// Reads its own Instance from its creation step (the lock must be re-entrant).
class SelfReader : public game::Singleton<SelfReader> {
public:
    SelfReader* seenInAwake = nullptr;

protected:
    void Awake() override {
        // The base step comes first because it registers this component; the Instance() call after
        // it then has something to return.
        Singleton::Awake();
        seenInAwake = Instance();
    }
};

const std::string kQuitWarning =
    "[Singleton] Instance 'Hub' already destroyed on application quit. Won't create again - returning null.";
// Compared as a whole, so the wording counts down to the double space before the dash.
const std::string kDuplicateError =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";

// An object survives scene loads by living in the engine's separate kept scene, so comparing scene
// handles is enough.
bool Persistent(const engine::Component& c) {
    return c.gameObject().scene().handle() == c.engine().scenes().dontDestroyOnLoadScene().handle();
}

TEST(GameCoreSingleton, MakesOnePersistentObjectNamedAfterTheType) {
    Engine e;
    // Taken before the first request: a growth of one shows that the first call made one object
    // and the second made none.
    const std::size_t before = e.objects().size();
    Hub* hub = Hub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject().name(), "(singleton) Hub");
    EXPECT_TRUE(Persistent(*hub));
    EXPECT_EQ(Hub::Instance(), hub);
    EXPECT_EQ(e.objects().size(), before + 1);

    Panel* panel = Panel::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().name(), "(singleton) Panel");
    EXPECT_TRUE(Persistent(*panel));
}

TEST(GameCoreSingleton, CreationRegistersAndTheLatestWins) {
    Engine e;
    Hub& first = e.CreateGameObject("first").AddComponent<Hub>();
    EXPECT_TRUE(Persistent(first));  // marked in its creation step, before anyone asked
    EXPECT_EQ(Hub::Instance(), &first);
    // A second component is neither refused nor destroyed; it simply takes over the registration.
    Hub& second = e.CreateGameObject("second").AddComponent<Hub>();
    EXPECT_EQ(Hub::Instance(), &second);
}

TEST(GameCoreSingleton, FindsAnExistingComponentAfterTheRegisteredOneIsGone) {
    Engine e;
    Hub& kept = e.CreateGameObject("kept").AddComponent<Hub>();
    Hub& gone = e.CreateGameObject("gone").AddComponent<Hub>();
    // The component registered last is the one that goes, which leaves a dead registration and
    // forces a search.
    e.Destroy(gone.gameObject());
    e.Step(0.1f);
    LogCapture log;
    EXPECT_EQ(Hub::Instance(), &kept);
    // Finding a single component is a normal result and must not be logged.
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST(GameCoreSingleton, DuplicatesLogTheErrorAndKeepTheOneFound) {
    Engine e;
    Hub& a = e.CreateGameObject("a").AddComponent<Hub>();
    e.CreateGameObject("b").AddComponent<Hub>();
    Hub& c = e.CreateGameObject("c").AddComponent<Hub>();
    // With the registered component gone, the search meets both a and b, which is what counts as a
    // duplicate.
    e.Destroy(c.gameObject());
    e.Step(0.1f);
    const std::size_t objects = e.objects().size();

    LogCapture log;
    EXPECT_EQ(Hub::Instance(), &a);  // the first found in the scene
    EXPECT_EQ(log.Of(LogLevel::Error), std::vector<std::string>{kDuplicateError});
    // The duplicate case reports and picks one of those present; it creates nothing.
    EXPECT_EQ(e.objects().size(), objects);
    // Found and stored: no second search, no second error.
    EXPECT_EQ(Hub::Instance(), &a);
    EXPECT_EQ(log.Of(LogLevel::Error).size(), 1u);
}

TEST(GameCoreSingleton, AfterQuitGivesNothingWarnsAndNeverCreates) {
    Engine e;
    Hub::Instance();
    e.application().NotifyQuit();
    const std::size_t objects = e.objects().size();

    LogCapture log;
    EXPECT_EQ(Hub::Instance(), nullptr);
    EXPECT_EQ(Hub::Instance(), nullptr);
    EXPECT_TRUE(Hub::ApplicationIsQuitting());
    // One warning for each of the two calls: the refusal is repeated, not reported once.
    EXPECT_EQ(log.Of(LogLevel::Warning), (std::vector<std::string>{kQuitWarning, kQuitWarning}));
    EXPECT_EQ(e.objects().size(), objects);
}

TEST(GameCoreSingleton, QuittingBelongsToItsEngineOnly) {
    {
        Engine e;
        Hub::Instance();
        e.application().NotifyQuit();
        EXPECT_EQ(Hub::Instance(), nullptr);
    }
    Engine next;  // likely at the same address as the one before
    // If the quit state were tied to the engine's address alone, it could still apply to this new
    // engine.
    EXPECT_FALSE(Hub::ApplicationIsQuitting());
    Hub* hub = Hub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(&hub->engine(), &next);
}

TEST(GameCoreSingleton, AnInstanceOfAnEngineThatIsGoneReadsAsAbsent) {
    {
        Engine e;
        ASSERT_NE(Hub::Instance(), nullptr);
    }
    EXPECT_EQ(Hub::Instance(), nullptr);  // no engine: nothing to search or make
    Engine next;
    Hub* hub = Hub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(&hub->engine(), &next);
}

TEST(GameCoreSingleton, ACreatedInstanceMayReadInstanceFromItsCreationStep) {
    Engine e;
    SelfReader* made = SelfReader::Instance();
    ASSERT_NE(made, nullptr);
    // The inner call returns the object being made instead of starting to make another.
    EXPECT_EQ(made->seenInAwake, made);
}

TEST(GameCoreSingletonDestroy, MakesAPlainSceneObjectOrFindsOne) {
    Engine e;
    SceneRig* made = SceneRig::Instance();
    ASSERT_NE(made, nullptr);
    // This variant keeps the engine's default name, with no "(singleton)" prefix.
    EXPECT_EQ(made->gameObject().name(), "GameObject");
    EXPECT_FALSE(Persistent(*made));
    EXPECT_EQ(SceneRig::Instance(), made);

    e.Destroy(made->gameObject());
    e.Step(0.1f);
    SceneRig& placed = e.CreateGameObject("rig").AddComponent<SceneRig>();
    EXPECT_EQ(SceneRig::Instance(), &placed);
}

TEST(GameCoreSingletonDestroy, TheSetterReplacesAndClears) {
    Engine e;
    SceneRig& a = e.CreateGameObject("a").AddComponent<SceneRig>();
    SceneRig& b = e.CreateGameObject("b").AddComponent<SceneRig>();
    // A search would return a, as the end of this test shows, so getting b means that creation
    // registers in this variant too.
    EXPECT_EQ(SceneRig::Instance(), &b);
    SceneRig::set_Instance(&a);
    EXPECT_EQ(SceneRig::Instance(), &a);
    SceneRig::set_Instance(nullptr);
    EXPECT_EQ(SceneRig::Instance(), &a);  // empty: searched again, a comes first
}

TEST(GameCoreSingletonDestroy, DiesWithItsSceneTheKeptVariantDoesNot) {
    Engine e;
    e.scenes().Register(0, "first", [](Engine&, engine::Scene&) {});
    e.scenes().Register(1, "second", [](Engine&, engine::Scene&) {});
    e.scenes().LoadScene(0);
    e.Step(0.1f);
    SceneRig* rig = SceneRig::Instance();
    KeptRig* kept = KeptRig::Instance();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(Persistent(*kept));

    e.scenes().LoadScene(1);
    e.Step(0.1f);
    EXPECT_EQ(KeptRig::Instance(), kept);
    SceneRig* next = SceneRig::Instance();
    ASSERT_NE(next, nullptr);
    // Checks the scene, not the pointer, because a new object may land at the address of the
    // destroyed one.
    EXPECT_EQ(next->gameObject().scene().buildIndex(), 1);
}

TEST(GameCoreTypeName, DropsTheNamespacesOfTheOutermostName) {
    // Only qualifiers in front of the outermost name go. Cutting at the last "::" would turn
    // "game::detail::Pool<game::Item>" into "Item>", so template arguments have to be left alone.
    const struct {
        const char* demangled;
        const char* readable;
    } cases[] = {
        {"game::EventGlobalManager", "EventGlobalManager"},
        {"(anonymous namespace)::Hub", "Hub"},
        {"game::detail::Pool<game::Item>", "Pool<game::Item>"},
        {"Plain", "Plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::TypeName::StripNamespaces(c.demangled), c.readable) << c.demangled;
    EXPECT_EQ(game::TypeName::Of<Hub>(), "Hub");
}

}  // namespace
