// The battle's prefab document: every object the battle view looks up by name sits where it looks,
// every reference and art name in it resolves, and the path is laid out so the boss comes last.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/GameObject.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/Core/Resources.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "game/Art/ArtLibrary.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

using Quillfen::Art::ArtLibrary;
using Json = nlohmann::json;

// One indexed object: a pointer into the parsed document and the full path of its parent, which is
// empty for the root. The pointer is borrowed, so it holds only as long as the fixture's doc is
// left unchanged.
struct Node {
    const Json* object = nullptr;
    std::string parent;
};

// Reads the prefab as plain JSON and indexes its objects by slash-separated path, so these tests
// judge the document without building a game object. A fatal failure in SetUp keeps the test body
// from running, which is why the bodies use root and controller unchecked.
class BattlePrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ArtLibrary::Install({});
        std::ifstream in(Engine::Resources::Root() / "Scenes" / "Prefabs" / "GamePlay.Battle.json");
        ASSERT_TRUE(in) << "the prefab document is missing";
        // With exceptions turned off, malformed text gives a discarded value that fails the
        // is_object check below instead of throwing.
        doc = Json::parse(in, nullptr, false);
        ASSERT_TRUE(doc.is_object());
        // On this non-const document a missing "objects" key is inserted as null, whose size is 0,
        // so that case fails here too and the indexing below stays in range.
        ASSERT_EQ(doc["objects"].size(), 1u) << "a prefab has exactly one root object";
        root = doc["objects"][0]["name"].get<std::string>();
        Index(doc["objects"][0], "", "");
        // The controller is looked for on the root object only; placed on a child, it would count
        // as missing.
        controller = Component(root, "BattleVisualsController");
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override { ArtLibrary::Uninstall(); }

    // Walks depth first and joins the names with slashes: a child "B" of root "A" is filed as
    // "A/B". A repeated path is reported but does not stop the walk, and the later object replaces
    // the earlier one.
    void Index(const Json& o, const std::string& prefix, const std::string& parent) {
        const std::string path = prefix.empty() ? o["name"].get<std::string>() : prefix + "/" + o["name"].get<std::string>();
        EXPECT_EQ(nodes.count(path), 0u) << "two objects share the path " << path;
        nodes[path] = Node{&o, parent};
        if (o.contains("children"))
            for (const auto& child : o["children"]) Index(child, path, path);
    }
    // Gives the first component of that type. Null stands both for an unknown path and for an
    // object without the component, so callers that must tell them apart check nodes first, as Ref
    // does.
    const Json* Component(const std::string& path, const std::string& type) const {
        auto it = nodes.find(path);
        if (it == nodes.end() || !it->second.object->contains("components")) return nullptr;
        for (const auto& c : (*it->second.object)["components"])
            if (c.value("type", "") == type) return &c;
        return nullptr;
    }
    // The path a reference names, checked to exist (with its component when one is named).
    std::string Ref(const Json& value) const {
        // These checks are non-fatal because the ASSERT macros cannot be used in a function that
        // returns a value. A value without a ref therefore gives an empty string, and a ref to a
        // missing object still gives its path, after the failure is recorded.
        EXPECT_TRUE(value.is_object() && value.contains("ref")) << value.dump();
        if (!value.is_object() || !value.contains("ref")) return {};
        const std::string path = value["ref"].get<std::string>();
        EXPECT_EQ(nodes.count(path), 1u) << "no object at " << path;
        if (value.contains("component")) {
            EXPECT_NE(Component(path, value["component"].get<std::string>()), nullptr) << path << " has no " << value["component"];
        }
        return path;
    }
    // The path must be indexed, or at() throws. The object must also have a "rect", since a const
    // JSON lookup of a missing key has no defined result.
    const Json& Rect(const std::string& path) const { return (*nodes.at(path).object)["rect"]; }
    // Axis 0 is x and 1 is y. The number is returned as written, with no parent's offset added.
    float Pos(const std::string& path, int axis) const { return Rect(path)["anchoredPosition"][axis].get<float>(); }

    // The index and the controller pointer both point inside this value, so it must not be
    // reassigned or edited once SetUp has filled them.
    Json doc;
    std::string root;
    std::map<std::string, Node> nodes;
    const Json* controller = nullptr;
};

TEST_F(BattlePrefabTest, TheObjectsTheBattleViewLooksUpByNameAreWhereItLooks) {
    // The full path has to match, so an object of the same name deeper in the tree does not
    // satisfy the check.
    const auto childOf = [&](const std::string& parent, const std::string& name) {
        EXPECT_EQ(nodes.count(parent + "/" + name), 1u) << name << " is not a direct child of " << parent;
    };
    const std::string world = root + "/World Container", bg = world + "/BiomeBackground";
    childOf(root, "World Container");
    childOf(world, "BiomeBackground");
    for (const char* layer : {"BackgroundFill_spaceupward", "BackgroundFill_grounddownward", "Ground", "CliffTop", "CliffBottom"}) {
        childOf(bg, layer);
        EXPECT_NE(Component(bg + "/" + layer, "Image"), nullptr) << layer;
    }
    childOf(world, "World FX Layer");
    childOf(root, "Projectile FX Layer");
    // The hero's path comes from the controller's own reference, so the check follows the hero if
    // it is renamed or moved.
    const std::string hero = Ref((*controller)["playerImage"]);
    childOf(hero, "Weapon Image");
    for (int k : {2, 3}) {  // the supports are the hero's siblings, their guns their children
        const std::string body = "Support Character " + std::to_string(k);
        childOf(root, body);
        childOf(root + "/" + body, body + " Weapon Image");
    }
    // The enemy field is a rectangle under the world, so the view can size and re-parent it.
    const std::string trees = Ref((*controller)["treeContainer"]);
    // Two steps up from the container: for "R/World Container/Field/Trees" the parent is the
    // field, and the field's parent must be the world.
    EXPECT_EQ(nodes.at(nodes.at(trees).parent).parent, world);
}

TEST_F(BattlePrefabTest, EveryReferenceResolvesAndTheViewGetsEverySceneReference) {
    // The walk further down can only check references that are present. This list is what catches
    // a field that has been left out altogether.
    for (const char* field : {"visualRoot", "worldContainer", "biomeBackground", "worldFxLayer", "projectileLayer", "playerImage",
                              "playerAnimator", "resultCharacterImage", "resultCharacterAnimator", "victoryConfettiRoot",
                              "levelCompleteTransitionRoot", "treeContainer", "popupLayer", "moneyPopupTemplate", "playerStart",
                              "pathStart", "pathEnd", "movementJoystick", "playMinigameMovementJoystick"}) {
        // Fatal, because the const lookup on the next line needs the key to exist.
        ASSERT_TRUE(controller->contains(field)) << field;
        Ref((*controller)[field]);
    }
    // Every other reference anywhere in the document resolves too.
    std::function<void(const Json&)> walk = [&](const Json& v) {
        // An object with a ref is a leaf: Ref checks it and its other members are not walked.
        // Other objects and arrays are searched value by value.
        if (v.is_object() && v.contains("ref")) Ref(v);
        else if (v.is_object() || v.is_array())
            for (const auto& item : v) walk(item);
    };
    walk(doc);
    // The hero's and the result character's animators sit on their images.
    EXPECT_EQ(Ref((*controller)["playerAnimator"]), Ref((*controller)["playerImage"]));
    EXPECT_EQ(Ref((*controller)["resultCharacterAnimator"]), Ref((*controller)["resultCharacterImage"]));
    EXPECT_EQ((*controller)["worldScrollOrientation"], "Horizontal");
}

TEST_F(BattlePrefabTest, EveryArtNameInTheDocumentResolvesToRealArt) {
    // Sets, so a name used many times is looked up once.
    std::set<std::string> sprites, controllers;
    // An array hands its own key down to its items, so the strings in a "gunSprites" list are
    // still known as sprite names. An object hands down each member's key instead.
    std::function<void(const std::string&, const Json&)> walk = [&](const std::string& key, const Json& v) {
        // The key's text decides, and case counts: "sprite" matches as a whole word and "Sprite"
        // anywhere in the key, while a key such as "spriteMode" is passed over.
        const bool spriteKey = key == "sprite" || key.find("Sprite") != std::string::npos || key == "gunSprites" ||
                               key == "gradeSprites";
        if (v.is_string() && spriteKey) sprites.insert(v.get<std::string>());
        else if (v.is_string() && key.find("AnimatorController") != std::string::npos) controllers.insert(v.get<std::string>());
        else if (v.is_array())
            for (const auto& item : v) walk(key, item);
        else if (v.is_object())
            for (auto it = v.begin(); it != v.end(); ++it) walk(it.key(), it.value());
    };
    walk("", doc);
    // Guards the loop below, which would pass without checking anything if the walk stopped
    // recognising sprite keys.
    EXPECT_GT(sprites.size(), 200u);
    for (const auto& name : sprites) {
        auto sprite = ArtLibrary::FindSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        // A non-null sprite is not proof enough, since the library also has placeholders; this
        // tells real art from them.
        EXPECT_FALSE(ArtLibrary::IsPlaceholder(sprite)) << name;
    }
    for (const auto& name : controllers) EXPECT_NE(ArtLibrary::FindController(name), nullptr) << name;
}

TEST_F(BattlePrefabTest, TheNamesTheCodeBuildsResolve) {
    // Ten tiers times six types give 60 names, such as "Gun_SSS_Pierce". They are joined from
    // parts, so the walk over the document's strings cannot be relied on to meet them all.
    for (const char* tier : {"D", "C", "B", "A", "S", "SS", "SSS", "X", "XX", "XXX"})
        for (const char* type : {"Single", "Pierce", "Shotgun", "Missile", "Blast", "BlastPierce"})
            EXPECT_TRUE(ArtLibrary::HasSprite(std::string("Gun_") + tier + "_" + type)) << tier << " " << type;
    // Every skin's hero controller plays the main and mirrored states; its result controller the two results.
    for (const auto& skin : (*controller)["gameplayCharacterSkins"]) {
        auto hero = Engine::Resources::Load<Engine::AnimatorController>(skin["PlayerAnimatorController"].get<std::string>());
        auto result = Engine::Resources::Load<Engine::AnimatorController>(skin["ResultAnimatorController"].get<std::string>());
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(result, nullptr);
        // FindState's answer is used as an index in layer 0, and anything below 0 counts as not
        // found.
        for (const char* state : {"Idle", "Walk", "AutoFire", "MirrorIdle", "MirrorWalk", "MirrorAutoFire"})
            EXPECT_GE(hero->FindState(0, Engine::AnimatorHash(state)), 0) << hero->name << " " << state;
        for (const char* state : {"Victory", "Fail"})
            EXPECT_GE(result->FindState(0, Engine::AnimatorHash(state)), 0) << result->name << " " << state;
        // The state is picked by position, not by name, so the controller needs at least two
        // states. A clip of one frame would be a still picture.
        EXPECT_GT(hero->layers[0].states[1].clip->frameCount(), 1);
    }
    // Exact counts: adding a skin or a biome profile means changing them here. The first also
    // keeps the loop above from passing on an empty list.
    EXPECT_EQ((*controller)["gameplayCharacterSkins"].size(), 15u);
    EXPECT_EQ((*controller)["biomeVisualProfiles"].size(), 10u);
    // The glyph sheets are square textures of 10 x 10 cells.
    for (const char* sheet : {"Glyphs_Money", "Glyphs_Damage", "Glyphs_Critical"}) {
        auto texture = Engine::Resources::Load<Engine::Texture2D>(sheet);
        ASSERT_NE(texture, nullptr) << sheet;
        EXPECT_EQ(texture->width(), texture->height());
        // Cells must be whole pixels: a 640 pixel sheet gives cells of 64, while 645 would cut
        // through glyphs.
        EXPECT_EQ(texture->width() % 10, 0);
    }
    auto additive = Engine::Resources::Load<Engine::Shader>("Shaders/UIAdditive");
    ASSERT_NE(additive, nullptr);
    EXPECT_EQ(additive->blendMode, Engine::BlendMode::Additive);
}

TEST_F(BattlePrefabTest, ThePathRunsAwayFromTheHeroOverTheGroundSoTheBossIsLastAndReachable) {
    const std::string world = root + "/World Container";
    const std::string start = Ref((*controller)["pathStart"]), end = Ref((*controller)["pathEnd"]);
    const std::string hero = Ref((*controller)["playerStart"]);
    // Markers of the path in the world, the hero's start in the hero's space, both at one scroll of zero.
    EXPECT_EQ(nodes.at(start).parent, world);
    EXPECT_EQ(nodes.at(end).parent, world);
    const float sx = Pos(start, 0), sy = Pos(start, 1), ex = Pos(end, 0), ey = Pos(end, 1);
    // Positions are compared with a tolerance of one unit, so small rounding in the document does
    // not matter.
    EXPECT_NEAR(sx, Pos(hero, 0), 1) << "the path starts where the hero stands";
    EXPECT_GT(ex - sx, 5000) << "the path is long enough for a full level";
    EXPECT_NEAR(ey, sy, 1) << "the path runs straight ahead";
    // The ground layer spans the whole path with the view's width to spare on both ends, and the corridor's width.
    const std::string ground = world + "/BiomeBackground/Ground";
    const float left = Pos(ground, 0), width = Rect(ground)["sizeDelta"][0].get<float>();
    // A horizontal pivot of 0 makes the anchored x the left edge, and the two checks below depend
    // on that. With a centred pivot, left + width would overshoot the right edge by half the
    // width.
    EXPECT_EQ(Rect(ground)["pivot"][0].get<float>(), 0.f);
    EXPECT_LE(left, sx - 200);
    // For a path from -300 to 4800 the ground must begin at -500 or further left and reach at
    // least 5340.
    EXPECT_GE(left + width, ex + 540);
    // Taking the y position as the centre holds for a vertical pivot of 0.5.
    const float halfHeight = Rect(ground)["sizeDelta"][1].get<float>() / 2, centre = Pos(ground, 1);
    const float corridor = (*controller)["pathHalfWidth"].get<float>();
    // The ground may fall short of the corridor by 40 at the low side and 120 at the high side.
    // With the path at y 0 and a half width of 200, it must cover -160 to 80.
    EXPECT_LE(centre - halfHeight, sy - corridor + 40);
    EXPECT_GE(centre + halfHeight, sy + corridor - 120);
}

// Unlike the fixture above, this one has a live world, so the prefab can really be built. The art
// is installed after the world is set up and removed before it is torn down.
class BattlePrefabLoadTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ArtLibrary::Install({});
    }
    void TearDown() override {
        ArtLibrary::Uninstall();
        WorldFixture::TearDown();
    }
};

// The engine's loader builds the document; the only notes are about the game's own component types
// (registered by the battle view and the screens, not by the engine).
TEST_F(BattlePrefabLoadTest, TheSceneLoaderBuildsItWithRealArtAndNoBrokenPieces) {
    auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Gameplay Canvas");
    canvas->AddComponent<Engine::Canvas>();
    // Capture begins after the canvas is made, so the lines judged below come from building the
    // prefab.
    TestSupport::LogCapture log;
    Engine::GameObject* battle = Engine::Prefabs::Instantiate("GamePlay.Battle", canvas->transform());
    ASSERT_NE(battle, nullptr);
    for (const auto& line : log.Warnings()) {
        const bool gameType = line.find("BattleVisualsController") != std::string::npos ||
                              line.find("GameplayDroneVisualController") != std::string::npos ||
                              line.find("VirtualJoystick") != std::string::npos;
        EXPECT_TRUE(gameType) << line;
    }
    EXPECT_TRUE(log.Errors().empty());
    auto* hero = battle->transform()->Find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* image = hero->gameObject()->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    // No frame has run since the load, so this is the sprite the load itself left on the image,
    // not one set by later animation.
    EXPECT_EQ(image->sprite->name, "Hero_Default_Idle_0");
    EXPECT_FALSE(ArtLibrary::IsPlaceholder(image->sprite));
    auto* animator = hero->gameObject()->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_NE(animator->runtimeAnimatorController(), nullptr);
    auto* ground = battle->transform()->Find("World Container/BiomeBackground/Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->gameObject()->GetComponent<Engine::Image>()->sprite->name, "Bg_Meadow_Ground");
    Engine::GameObject::DestroyImmediate(canvas);
}

}  // namespace
