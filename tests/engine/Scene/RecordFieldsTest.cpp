/*
 * Exercises table-driven reading of JSON into plain structs, first directly through Record, then
 * through component properties that reach into a nested struct. Both parts check that a bad value
 * leaves its target as it was. In the second part a type must be registered before properties can
 * be added to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/RecordFields.h"
#include "tests/engine/Core/CoreTestSupport.h"

using namespace Engine;

namespace {
struct Tuning {
    int count = 3;
    float speed = 1.5f;
    std::string label = "default";
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const Record::Table<Tuning>& TuningFields() {
    static const Record::Table<Tuning> table = {Record::Of("count", &Tuning::count), Record::Of("speed", &Tuning::speed),
                                                Record::Of("label", &Tuning::label)};
    return table;
}
}  // namespace

TEST(RecordFields, ReadsOverDefaultsOrOverTheCurrentRecordAndLeavesItAloneOnAnError) {
    struct Case {
        const char* json;
        bool overCurrent;
        bool ok;
        Tuning expected;  // what the target holds afterwards
        const char* error;
    };
    // Differs from the defaults in every field, so the result shows which base was used: {"count":
    // 5} leaves speed at 1.5 from the defaults or at 9 from this record.
    const Tuning current{7, 9.f, "current"};
    const Case cases[] = {
        {R"({"count": 5})", false, true, {5, 1.5f, "default"}, ""},
        {R"({"count": 5})", true, true, {5, 9.f, "current"}, ""},
        {R"({})", false, true, {3, 1.5f, "default"}, ""},
        {R"({"count": 5, "colour": 1})", false, false, current, "unknown key \"colour\""},
        {R"({"speed": 2, "label": 4})", true, false, current, "label: expected a string"},
        {R"([1, 2])", false, false, current, "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Tuning target = current;
        // A fresh context for each case keeps an earlier error out of the comparison.
        ReadContext ctx;
        const SceneJson j = SceneJson::parse(c.json);
        const bool ok = c.overCurrent ? Record::ReadOver(j, target, TuningFields(), ctx) : Record::Read(j, target, TuningFields(), ctx);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(ctx.error, c.error);
        // Reading is all or nothing: in the fifth case speed is valid and comes first, yet the
        // target keeps 9 because label fails.
        EXPECT_EQ(target.count, c.expected.count);
        EXPECT_FLOAT_EQ(target.speed, c.expected.speed);
        EXPECT_EQ(target.label, c.expected.label);
    }
}

namespace {
struct Walk {
    float speed = 1.f;
    int steps = 0;
};
class Walker : public Component {
public:
    Walk walk;
};
class RegistryExtension : public CoreTest::CoreFixture {};
}  // namespace

TEST_F(RegistryExtension, AddedPropertiesJoinARegisteredTypeAndReachIntoItsRecords) {
    // Adding to an unknown name fails and must not create the type as a side effect.
    EXPECT_FALSE(ComponentRegistry::AddProperties("NoSuchWalker", {Prop::Field("speed", &Walker::walk, &Walk::speed)}));
    EXPECT_EQ(ComponentRegistry::Find("NoSuchWalker"), nullptr);

    // Starts with no properties, so both found below come from AddProperties.
    ComponentRegistry::Register<Walker>("RecordFieldsWalker", {});
    ASSERT_TRUE(ComponentRegistry::AddProperties("RecordFieldsWalker", {Prop::Field("speed", &Walker::walk, &Walk::speed),
                                                                         Prop::Field("steps", &Walker::walk, &Walk::steps)}));
    const ComponentType* type = ComponentRegistry::Find("RecordFieldsWalker");
    ASSERT_NE(type, nullptr);
    auto* walker = GameObject::Create("w")->AddComponent<Walker>();
    ReadContext ctx;
    EXPECT_TRUE(type->FindProperty("speed")->set(*walker, SceneJson(2.5), ctx));
    EXPECT_FALSE(type->FindProperty("steps")->set(*walker, SceneJson("many"), ctx));  // a bad value keeps the field
    EXPECT_FLOAT_EQ(walker->walk.speed, 2.5f);
    EXPECT_EQ(walker->walk.steps, 0);
}
