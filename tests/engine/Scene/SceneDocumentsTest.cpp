/*
 * Drives the JSON scene loader from text to live objects: documents become GameObject trees with
 * components and resolved references, prefabs expand inside them, and SceneManager loads them from
 * disk. A Probe component writes its lifecycle calls into a shared journal, so tests compare both
 * the order of hooks and the values visible at that moment. Bad input is judged by the captured
 * log lines. Prefab documents, journal and asset root are static, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/engine/Core/CoreTestSupport.h"

using namespace Engine;
using Journal = std::vector<std::string>;

namespace {

// A component that notes what it saw when it woke.
class Probe : public Component {
public:
    // Shared by all probes, since the loader creates them and the test needs one order across
    // objects. It must be emptied before a sequence is compared.
    static inline Journal journal;
    int number = 0;
    std::string label;
    Ref<Image> target;
    Ref<GameObject> other;
    std::vector<Ref<GameObject>> list;
    Color tint = Color::white;
    void Awake() override {
        // Gives entries such as "A.Awake(1,-,B)": the number, the object that owns the target
        // image, then the other object, with "-" for a reference that is not set.
        journal.push_back(gameObject()->name() + ".Awake(" + std::to_string(number) + "," +
                          (target ? target->gameObject()->name() : "-") + "," + (other ? other->name() : "-") + ")");
    }
    void OnEnable() override { journal.push_back(gameObject()->name() + ".OnEnable"); }
    void OnDestroy() override { journal.push_back(gameObject()->name() + ".OnDestroy"); }
};

void RegisterProbe() {
    // The strings are the keys a document uses; a key outside this list is reported as "no such
    // property".
    ComponentRegistry::Register<Probe>("Probe", {
        Prop::Field("number", &Probe::number),
        Prop::Field("label", &Probe::label),
        Prop::Field("target", &Probe::target),
        Prop::Field("other", &Probe::other),
        Prop::Field("list", &Probe::list),
        Prop::Field("tint", &Probe::tint),
    });
}

class SceneDocumentsTest : public CoreTest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        SceneDocuments::Clear();
        Probe::journal.clear();
        RegisterProbe();
        // Created after registration, so the warnings counted are those of the test body.
        logs = std::make_unique<TestSupport::LogCapture>();
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        CoreFixture::TearDown();
        SceneDocuments::Clear();
        Resources::SetRoot({});
        Debug::SetConsoleEnabled(true);
    }
    std::vector<GameObject*> Build(const std::string& text) {
        // The last argument becomes the prefix of the warnings, which the tests compare in full.
        return SceneDocuments::Build(SceneJson::parse(text), nullptr, "Scene 'Test'");
    }
    // Made anew for each test and released with the fixture, so it is still there while TearDown
    // runs.
    std::unique_ptr<TestSupport::LogCapture> logs;
};

TEST_F(SceneDocumentsTest, BuildsObjectsTransformsComponentsAndForwardReferences) {
    // Reference paths start at a root object's name and go down by child names. Canvas refers to
    // Icon, Panel and Other, which all come later in the text, so references can only be resolved
    // once the objects exist.
    auto roots = Build(R"({"objects": [
      {"name": "Canvas", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0], "pivot": [0,1]},
       "components": [{"type": "Probe", "number": 7, "label": "hi", "tint": "#FF000080",
                        "target": {"ref": "Canvas/Panel/Icon"}, "other": {"ref": "Other"},
                        "list": [{"ref": "Other"}, {"ref": "Canvas/Panel"}]}],
       "children": [
         {"name": "Panel", "active": false, "rect": {"anchoredPosition": [10, -20], "sizeDelta": [300, 200]},
          "children": [
            {"name": "Icon", "rect": {}, "components": [
              {"type": "Image", "color": [0, 1, 0, 1], "type_": 1}]},
            {"name": "Label", "rect": {}, "components": [
              {"type": "Text", "text": "Play", "fontSize": 48, "alignment": "Center"}]}]}]},
      {"name": "Other", "transform": {"localPosition": [1, 2, 3], "localScale": [2, 2, 2]}}
    ]})");
    // Only top-level objects are returned; Panel, Icon and Label are reached through Canvas.
    ASSERT_EQ(roots.size(), 2u);
    GameObject* canvas = roots[0];
    // A "rect" entry gives the object a RectTransform, while "transform" leaves it with a plain
    // one, which is why the same cast must give null for Other further down.
    auto* rt = dynamic_cast<RectTransform*>(canvas->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rt->pivot(), Vector2(0, 1));
    EXPECT_EQ(rt->sizeDelta(), Vector2(0, 0));

    Transform* panel = canvas->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The unchecked cast is valid only because the document gives Panel a "rect".
    EXPECT_EQ(static_cast<RectTransform*>(panel)->anchoredPosition(), Vector2(10, -20));
    ASSERT_EQ(panel->childCount(), 2);
    EXPECT_EQ(panel->GetChild(0)->gameObject()->name(), "Icon");
    EXPECT_EQ(panel->GetChild(1)->gameObject()->name(), "Label");
    auto* label = panel->GetChild(1)->gameObject()->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(label->fontSize, 48.f);
    EXPECT_EQ(label->alignment, TextAlignment::Center);

    EXPECT_EQ(roots[1]->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(roots[1]->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(dynamic_cast<RectTransform*>(roots[1]->transform()), nullptr);

    auto* probe = canvas->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->number, 7);
    EXPECT_EQ(probe->label, "hi");
    // The last two hex digits are alpha: 80 is 128, so 128/255 or about 0.502. The comparison
    // allows for float rounding.
    EXPECT_NEAR(probe->tint.a, 128 / 255.f, 1e-6);
    // The property's type decides what a path yields: a Ref<Image> gets the Image component on the
    // object, a Ref<GameObject> the object itself.
    EXPECT_EQ(probe->target.get(), panel->GetChild(0)->gameObject()->GetComponent<Image>());
    EXPECT_EQ(probe->other.get(), roots[1]);
    ASSERT_EQ(probe->list.size(), 2u);
    EXPECT_EQ(probe->list[1].get(), panel->gameObject());
    // The misspelt key is the one warning.
    ASSERT_EQ(logs->Warnings().size(), 1u);
    // The message names the document, the object's full path, and the component with its key, so
    // the faulty spot can be found from the log alone.
    EXPECT_EQ(logs->Warnings()[0], "Scene 'Test', object 'Canvas/Panel/Icon', property 'Image.type_': no such property");
}

TEST_F(SceneDocumentsTest, HooksRunAfterEveryPropertyIsSetParentsFirstAndInactiveObjectsWait) {
    // The root's reference points at an object built after it; its Awake already sees it.
    auto roots = Build(R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "number": 1, "other": {"ref": "B"}}],
       "children": [{"name": "A1", "components": [{"type": "Probe", "number": 2}]},
                    {"name": "A2", "active": false, "components": [{"type": "Probe", "number": 3}]}]},
      {"name": "B", "components": [{"type": "Probe", "number": 4}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    // Each object gets Awake and then OnEnable before its child is woken, and A's whole branch is
    // done before B. A2 has no entry because it is inactive.
    EXPECT_EQ(Probe::journal, (Journal{"A.Awake(1,-,B)", "A.OnEnable", "A1.Awake(2,-,-)", "A1.OnEnable",
                                       "B.Awake(4,-,-)", "B.OnEnable"}));
    Probe::journal.clear();
    // Activation runs the pair of hooks that was held back. The 3 in the journal shows that the
    // properties were set at load time, not now.
    roots[0]->transform()->Find("A2")->gameObject()->SetActive(true);
    EXPECT_EQ(Probe::journal, (Journal{"A2.Awake(3,-,-)", "A2.OnEnable"}));
}

TEST_F(SceneDocumentsTest, EachBadPieceGivesOneWarningAndTheRestLoads) {
    struct Case {
        const char* object;
        const char* warning;
    };
    // Each object becomes the first child of Root. When the object itself cannot be built, for
    // want of a name or a known prefab, the warning names the parent "Root"; the other faults are
    // reported at "Root/X".
    const Case cases[] = {
        {R"({"components": [{"type": "Probe"}]})", "Scene 'Test', object 'Root', property 'name': an object needs a name; skipped with its children"},
        {R"({"name": "X", "components": [{"type": "Nope"}]})", "Scene 'Test', object 'Root/X', property 'components': unknown component type Nope"},
        {R"({"name": "X", "components": [{"type": "Probe", "number": "seven"}]})", "Scene 'Test', object 'Root/X', property 'Probe.number': expected a whole number"},
        {R"({"name": "X", "components": [{"type": "Probe", "tint": "#GG0000"}]})", "Scene 'Test', object 'Root/X', property 'Probe.tint': expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"name": "X", "components": [{"type": "Probe", "other": {"ref": "Root/Missing"}}]})", "Scene 'Test', object 'Root/X', property 'Probe.other': no object at \"Root/Missing\""},
        {R"({"name": "X", "components": [{"type": "Probe", "target": {"ref": "Root"}}]})", "Scene 'Test', object 'Root/X', property 'Probe.target': \"Root\" has no component of the property's type"},
        {R"({"name": "X", "rect": {"pivot": [1]}})", "Scene 'Test', object 'Root/X', property 'RectTransform.pivot': expected a list of 2 numbers"},
        {R"({"name": "X", "children": 5})", "Scene 'Test', object 'Root/X', property 'children': expected a list"},
        {R"({"name": "X", "components": [{"type": "Image", "sprite": "NoSuchSprite"}]})", "Scene 'Test', object 'Root/X', property 'Image.sprite': missing sprite \"NoSuchSprite\" (drawn as a magenta placeholder)"},
        {R"({"prefab": "NoSuchPrefab"})", "Scene 'Test', object 'Root', property 'prefab': no prefab named 'NoSuchPrefab'; skipped"},
        {R"({"name": "X", "active": 1})", "Scene 'Test', object 'Root/X', property 'active': expected true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        // The capture keeps adding up, so without this the second case would already see two
        // warnings.
        logs->Clear();
        // After follows the bad object, so finding it with its number intact shows that loading
        // went on past the fault.
        auto roots = Build(std::string(R"({"objects": [{"name": "Root", "children": [)") + c.object +
                           R"(, {"name": "After", "components": [{"type": "Probe", "number": 9}]}]}]})");
        ASSERT_EQ(roots.size(), 1u);
        Transform* after = roots[0]->transform()->Find("After");
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->gameObject()->GetComponent<Probe>()->number, 9);
        std::vector<std::string> lines;
        for (const auto& w : logs->Warnings()) lines.push_back(w);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.warning);
        // Takes the tree away at once, so the cases do not pile up objects with the same names.
        Object::DestroyImmediate(roots[0]);
    }
    // The placeholder is magenta, named as asked.
    auto roots = Build(R"({"objects": [{"name": "X", "rect": {}, "components": [{"type": "Image", "sprite": "Gone"}]}]})");
    auto* image = roots[0]->GetComponent<Image>();
    // An unknown sprite name still yields a sprite, so the image is not left with an empty
    // reference.
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name, "Gone");
    // Magenta has full red and no green; these two channels are enough to tell it from white or
    // black.
    EXPECT_EQ(image->sprite->texture()->GetPixel32(1, 1).g, 0);
    EXPECT_EQ(image->sprite->texture()->GetPixel32(1, 1).r, 255);
}

TEST_F(SceneDocumentsTest, PrefabsInstantiateByNameWithOverridesNestingAndTheirOwnReferences) {
    // The reference uses the prefab's own root name, Row. It must still resolve after the
    // instances are renamed First and Second.
    SceneDocuments::RegisterPrefab("UI.Row", R"({"objects": [
      {"name": "Row", "rect": {"sizeDelta": [500, 100]},
       "components": [{"type": "Probe", "number": 5, "target": {"ref": "Row/Icon"}}],
       "children": [{"name": "Icon", "rect": {}, "components": [{"type": "Image"}]}]}]})");
    // First changes only the name. Second also overrides the active flag and the size, and adds a
    // child; its "children" join the prefab's Icon and do not replace it.
    SceneDocuments::RegisterPrefab("UI.List", R"({"objects": [
      {"name": "List", "rect": {},
       "children": [{"prefab": "UI.Row", "name": "First"}, {"prefab": "UI.Row", "name": "Second", "active": false,
                     "rect": {"sizeDelta": [10, 20]}, "children": [{"name": "Extra"}]}]}]})");
    // Names itself as its child, which would expand without end if the loader did not notice.
    SceneDocuments::RegisterPrefab("Loop", R"({"objects": [{"name": "Loop", "children": [{"prefab": "Loop"}]}]})");

    auto* parent = GameObject::CreateWith<RectTransform>("Parent");
    GameObject* list = Prefabs::Instantiate("UI.List", parent->transform());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->transform()->parent(), parent->transform());
    Transform* first = list->transform()->Find("First");
    Transform* second = list->transform()->Find("Second");
    ASSERT_TRUE(first && second);
    // With no override the prefab's own size stays.
    EXPECT_EQ(static_cast<RectTransform*>(first)->sizeDelta(), Vector2(500, 100));
    EXPECT_EQ(static_cast<RectTransform*>(second)->sizeDelta(), Vector2(10, 20));
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_NE(second->Find("Extra"), nullptr);
    // Each instance's reference points into its own copy.
    EXPECT_EQ(first->GetComponent<Probe>()->target.get(), first->Find("Icon")->GetComponent<Image>());
    // Second is inactive, but its references are resolved all the same; only its hooks wait.
    EXPECT_EQ(second->GetComponent<Probe>()->target.get(), second->Find("Icon")->GetComponent<Image>());
    // Second is missing because it is inactive. The entry says First, not Row, so the override
    // name is in place before Awake runs.
    EXPECT_EQ(Probe::journal, (Journal{"First.Awake(5,Icon,-)", "First.OnEnable"}));
    EXPECT_TRUE(logs->Warnings().empty());

    // An unknown prefab gives null and a warning, so callers have to check the result.
    EXPECT_EQ(Prefabs::Instantiate("Nope"), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "Prefab 'Nope': no such document"));
    logs->Clear();
    GameObject* loop = Prefabs::Instantiate("Loop");
    ASSERT_NE(loop, nullptr);
    // The outer Loop is built and only the inner copy is dropped, with a single log line.
    EXPECT_EQ(loop->transform()->childCount(), 0);
    EXPECT_EQ(logs->Count("contains itself"), 1u);
    // A prefab name that climbs out of its folder gives null like an unknown one.
    EXPECT_EQ(Prefabs::Instantiate("../etc"), nullptr);
}

TEST_F(SceneDocumentsTest, LoadSceneReadsTheDocumentFromTheAssetsFolder) {
    TestSupport::TempFolder folder;
    // Scenes are looked up as Scenes/Name.json and prefabs as Scenes/Prefabs/Name.json, directly
    // below the asset root.
    std::filesystem::create_directories(folder.path() / "Scenes" / "Prefabs");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the loader reads it.
    std::ofstream(folder.path() / "Scenes" / "Menu.json")
        << R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "number": 3}],
                            "children": [{"prefab": "Menu.Button"}]}]})";
    // The dot belongs to the prefab's name; ".json" is added after it.
    std::ofstream(folder.path() / "Scenes" / "Prefabs" / "Menu.Button.json")
        << R"({"objects": [{"name": "Button", "components": [{"type": "Probe", "number": 4}]}]})";
    std::ofstream(folder.path() / "Scenes" / "Broken.json") << "{ not json";
    Resources::SetRoot(folder.path());

    // Writes to the same journal as the probes, which makes its place among the hooks visible.
    SceneManager::sceneLoaded().Add([](const std::string& name) { Probe::journal.push_back("loaded:" + name); });
    // The file alone makes the scene known; nothing has been registered under this name yet.
    EXPECT_TRUE(SceneManager::HasScene("Menu"));
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    // The load event comes last, after objects from the document and from its prefab have been
    // enabled, so a listener finds the scene complete.
    EXPECT_EQ(Probe::journal, (Journal{"Menu.Awake(3,-,-)", "Menu.OnEnable", "Button.Awake(4,-,-)", "Button.OnEnable",
                                       "loaded:Menu"}));
    GameObject* menu = GameObject::Find("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->sceneName(), "Menu");

    // A broken document is an error line and an empty scene.
    SceneManager::LoadScene("Broken");
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Scene 'Broken': not a valid document"));
    // The old scene is gone although the new document could not be read: a failed load does not
    // keep the previous objects.
    EXPECT_EQ(GameObject::Find("Menu"), nullptr);
    EXPECT_FALSE(SceneManager::HasScene("Missing"));

    // A registered builder wins over a document of the same name.
    SceneManager::RegisterScene("Menu", [] { GameObject::Create("Built"); });
    SceneManager::LoadScene("Menu");
    // Menu.json is still in the folder and holds no such object, so finding Built shows that the
    // builder ran.
    EXPECT_NE(GameObject::Find("Built"), nullptr);
}

}  // namespace
