// Where a new number of the battle view starts: inside the view, clear of the numbers in the air.
#include <gtest/gtest.h>

#include <vector>

#include "game/UI/PopupFlight.h"

namespace Quillfen::UI {
namespace {

using Engine::Rect;
using Engine::Vector2;

PopupFlight Thrown(Vector2 start, float direction, float age = 0) {
    PopupFlight f;
    f.start = start;
    f.direction = direction;
    f.age = age;
    f.halfExtent = {58, 22};
    return f;
}

// Whether two flights ever cross over the life they still share.
bool EverCross(const PopupFlight& a, const PopupFlight& b, const PopupFlight::Shape& shape) {
    for (float t = 0; t <= shape.life - std::max(a.age, b.age); t += 0.01f)
        if (a.BoundsAt(a.age + t, shape).Overlaps(b.BoundsAt(b.age + t, shape))) return true;
    return false;
}

// One enemy hit by several guns: a sum is ready every 0.15 s, and one with no clear place waits for
// one (at most 0.6 s). The numbers shown never cross and their flights stay inside the area.
TEST(PopupFlightTest, AStreamOfNumbersOfOneEnemyNeverCrossesAndStaysInside) {
    const PopupFlight::Shape shape;
    const Rect area = Rect::MinMaxRect(-540, -470, 540, 260);
    for (Vector2 enemy : {Vector2{290, 100}, Vector2{-20, 150}, Vector2{480, 200}, Vector2{0, -420}}) {
        std::vector<PopupFlight> air;
        int shown = 0;
        float waited = 0;
        for (int tick = 0; tick < 40; ++tick) {
            PopupFlight next = Thrown(enemy, enemy.x > 0 ? -1.f : 1.f);
            Vector2 start;
            const bool clear = PopupFlight::FindClearStart(next, shape, area, air, next.halfExtent.y * 2.1f, start,
                                                           &next.direction);
            if (clear || waited >= 0.6f) {
                next.start = start;
                if (clear) {
                    for (const auto& other : air) EXPECT_FALSE(EverCross(next, other, shape)) << tick << " at " << enemy.x;
                }
                for (float t = 0; t <= shape.life; t += 0.05f) {
                    const Rect r = next.BoundsAt(t, shape);
                    EXPECT_TRUE(r.xMin() >= area.xMin() - 0.01f && r.xMax() <= area.xMax() + 0.01f &&
                                r.yMin() >= area.yMin() - 0.01f && r.yMax() <= area.yMax() + 0.01f)
                        << tick << " leaves the area at " << t;
                }
                air.push_back(next);
                shown += clear;
                waited = 0;
            } else {
                waited += 0.05f;
            }
            for (auto& f : air) f.age += 0.05f;
            std::erase_if(air, [&](const PopupFlight& f) { return f.age >= shape.life; });
        }
        EXPECT_GE(shown, 6) << "numbers keep coming at " << enemy.x;
    }
}

}  // namespace
}  // namespace Quillfen::UI
