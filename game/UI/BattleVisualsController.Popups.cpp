// Damage and money popups: the damage of the hits on one enemy within a short window becomes one
// number, thrown sideways in an arc; a kill's money rises straight up. Numbers are drawn from a
// glyph sheet when one is set, else as styled text. Popup objects are pooled.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/DamageNumberGraphic.h"
#include "game/UI/UiClone.h"
#include "game/Utils/BigNumber.h"

namespace Quillfen::UI {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Box for damage popups and for numbers drawn from a sheet. Text may overflow it, so a long number
// is not cut off.
constexpr Vector2 kDamagePopupSize{280, 90};
constexpr Vector2 kFallbackPopupSize{180, 44};
// Eight upper-case hex digits RRGGBBAA, each channel clamped and rounded.
void AppendHexColor(std::string& out, const Color& c) {
    // Eight digits and the terminating null; only the digits are appended.
    char buffer[9];
    const auto byte = [](float v) {
        // Non-finite channels become 0 before the clamp, since NaN would pass through it into the
        // rounding. A channel of 0.5 gives 127.5, which rounds to 128 and prints as 80.
        return static_cast<unsigned>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
    };
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    out.append(buffer, 8);
}

// Property names held once, so setting them allocates nothing.
const std::string kOutlineColor = "_OutlineColor", kOutlineWidth = "_OutlineWidth", kFaceDilate = "_FaceDilate",
                  kUnderlayColor = "_UnderlayColor", kUnderlayOffsetX = "_UnderlayOffsetX",
                  kUnderlayOffsetY = "_UnderlayOffsetY", kUnderlayDilate = "_UnderlayDilate",
                  kUnderlaySoftness = "_UnderlaySoftness", kOutlineOn = "OUTLINE_ON", kUnderlayOn = "UNDERLAY_ON";
}  // namespace

// ---- the damage sum per enemy ---------------------------------------------------------------

void BattleVisualsController::QueueDamagePopup(const TreePtr& entry, double damageAmount, bool isCritical) {
    // Numbers are only ever seen: a run that shows nothing neither sums nor places them.
    if (!entry || !(damageAmount > 0) || Engine::Application::drawsNothing) return;
    // Read at each hit. With a window of 0.2, a hit at 5.0 opens a sum that is due at 5.2; a hit
    // at 5.1 joins it without moving that time. A window of zero or less shows each hit at once.
    const float window = std::max(0.0f, effects.damagePopupAggregationSeconds);
    if (window <= 0) {
        ShowDamagePopup(entry, damageAmount, isCritical);
        return;
    }
    entry->PendingDamagePopupAmount += damageAmount;
    // Must be set whenever an amount is left pending, because the per-frame update returns at once
    // while it is false.
    popupsMayBePending = true;
    // One critical hit is enough to give the whole sum the critical style.
    entry->PendingDamagePopupCritical = entry->PendingDamagePopupCritical || isCritical;
    // The window opens at the first hit of a sum; later hits within it join the same number.
    if (entry->DamagePopupReadyTime < 0) entry->DamagePopupReadyTime = static_cast<float>(Engine::Time::time) + window;
}

void BattleVisualsController::UpdatePendingDamagePopups() {
    // Most frames have no number waiting anywhere (a run that shows nothing never has one).
    if (!popupsMayBePending) return;
    const float now = static_cast<float>(Engine::Time::time);
    // The flag is rebuilt from all entries after each has had its try, so the update goes idle
    // again once the last amount is shown or dropped.
    bool stillPending = false;
    for (const TreePtr& entry : trees) {
        ShowPendingPopupsOnceClear(entry, now);
        stillPending = stillPending || (entry && (entry->PendingDamagePopupAmount > 0 || entry->PendingMoneyPopupAmount > 0));
    }
    popupsMayBePending = stillPending;
}

// A number is never printed over those still in the air: a damage sum with no clear place keeps
// gathering hits, and a kill's money waits, for at most a popup's life; one still without a place
// then is dropped (the cash notes and the balance still show the money).
void BattleVisualsController::ShowPendingPopupsOnceClear(const TreePtr& entry, float now) {
    // Damage and money wait separately, each with its own amount and ready time. Both are tried
    // again on each frame from the ready time on, damage first, so the damage number gets the
    // first choice of place.
    if (!entry || (entry->PendingDamagePopupAmount <= 0 && entry->PendingMoneyPopupAmount <= 0)) return;
    const float maxWait = GetDamagePopupMaxWaitSeconds();
    // Without a popup layer or an enemy rect no place can be worked out, so a sum that is due is
    // discarded instead of retried.
    const bool canShow = popupLayer && entry->Rect;
    if (entry->PendingDamagePopupAmount > 0 && entry->DamagePopupReadyTime >= 0 && now >= entry->DamagePopupReadyTime) {
        // The sum is finished when it cannot be shown, has been shown, or has waited too long. Due
        // at 5.2 with a longest wait of 1, it is tried until 6.2 and then dropped. The display
        // attempt comes before the time test, so the last frame still gets its try.
        if (!canShow || ShowDamagePopup(entry, entry->PendingDamagePopupAmount, entry->PendingDamagePopupCritical, true) ||
            now >= entry->DamagePopupReadyTime + maxWait) {
            entry->PendingDamagePopupAmount = 0;
            entry->PendingDamagePopupCritical = false;
            entry->DamagePopupReadyTime = -1;
        }
    }
    if (entry->PendingMoneyPopupAmount > 0 && entry->MoneyPopupReadyTime >= 0 && now >= entry->MoneyPopupReadyTime) {
        if (!canShow || ShowMoneyPopup(entry, entry->PendingMoneyPopupAmount, 1, 0, true) ||
            now >= entry->MoneyPopupReadyTime + maxWait) {
            entry->PendingMoneyPopupAmount = 0;
            entry->MoneyPopupReadyTime = -1;
        }
    }
}

void BattleVisualsController::ShowDamageSumAtKill(const TreePtr& entry) {
    if (!entry || !(entry->PendingDamagePopupAmount > 0)) return;
    // The sum's window closes at the kill; it shows now or as soon as it has a clear place (the
    // dying enemy stays listed while it fades).
    const float now = static_cast<float>(Engine::Time::time);
    // A window still open is cut short: due at 5.2 with the kill at 5.05, it becomes 5.05. A sum
    // that was already due keeps its earlier time, so the kill does not lengthen its wait.
    entry->DamagePopupReadyTime = entry->DamagePopupReadyTime < 0 ? now : std::min(entry->DamagePopupReadyTime, now);
    ShowPendingPopupsOnceClear(entry, now);
}

// Tries to show the money at once and queues it only on failure, which covers a crowded view as
// well as a full popup list. The ready time is the present, so the next update tries again.
void BattleVisualsController::ShowMoneyAtKill(const TreePtr& entry, double amount) {
    if (!entry || ShowMoneyPopup(entry, amount, 1, 0, true)) return;
    entry->PendingMoneyPopupAmount = amount;
    popupsMayBePending = true;
    entry->MoneyPopupReadyTime = static_cast<float>(Engine::Time::time);
}

// Copies the sum and clears it before showing, so the pending state ends here whatever
// ShowDamagePopup returns.
void BattleVisualsController::FlushPendingDamagePopup(const TreePtr& entry) {
    if (!entry || !(entry->PendingDamagePopupAmount > 0)) return;
    const double amount = entry->PendingDamagePopupAmount;
    const bool critical = entry->PendingDamagePopupCritical;
    entry->PendingDamagePopupAmount = 0;
    entry->PendingDamagePopupCritical = false;
    entry->DamagePopupReadyTime = -1;
    ShowDamagePopup(entry, amount, critical);
}

// ---- showing popups --------------------------------------------------------------------------

bool BattleVisualsController::ShowDamagePopup(const TreePtr& entry, double damageAmount, bool isCritical,
                                              bool onlyWhereClear) {
    if (!entry || !(damageAmount > 0)) return false;
    const Color color = isCritical ? effects.criticalDamagePopupColor : effects.damagePopupColor;
    // Only the direction is taken from this flight; ShowFloatingPopup builds its own from the
    // measured text.
    const PopupFlight flight = GetDamagePopupFlight(entry, damageAmount, isCritical);
    const bool shown = ShowFloatingPopup(entry, Utils::BigNumber::Format(damageAmount), DamagePopupFontSize(isCritical),
                                         color, isCritical ? effects.criticalDamagePopupYOffset : effects.damagePopupYOffset,
                                         {0, 0}, {0, 0}, effects.damagePopupFadeStartNormalized, flight.direction,
                                         isCritical, onlyWhereClear);
    // The sequence number picks the side for enemies near the centre. A failed attempt that
    // insisted on a clear place does not advance it, so the retries keep asking for the same side
    // first.
    if (shown || !onlyWhereClear) ++entry->DamagePopupSequence;
    return shown;
}

// Used both for drawing the number and for estimating its extent, so the two agree on size.
float BattleVisualsController::DamagePopupFontSize(bool isCritical) const {
    const float size = isCritical ? effects.criticalDamagePopupFontSize : effects.damagePopupFontSize;
    return MineDefenceCombatActive() ? size * MineDefencePopupSizeMultiplier : size;
}

// Predicts the flight of a damage number without creating a popup. The entry is only read here;
// its sequence number moves on in ShowDamagePopup.
PopupFlight BattleVisualsController::GetDamagePopupFlight(const TreePtr& entry, double damageAmount, bool isCritical) {
    PopupFlight f;
    RectTransform* layer = popupLayer.get();
    // An enemy at x = 100 throws left and one at x = -100 throws right. Within 24 of zero the
    // parity decides: an even sequence number goes left, an odd one right.
    const Vector2 at = entry && entry->Rect ? GetLocalPopupPosition(entry->Rect.get()) : Vector2{0, 0};
    // Thrown toward the layer's centre; an enemy near the centre line alternates sides.
    if (std::fabs(at.x) < 24)
        f.direction = entry && entry->DamagePopupSequence % 2 != 0 ? 1.0f : -1.0f;
    else
        f.direction = at.x > 0 ? -1.0f : 1.0f;
    f.critical = isCritical;
    // The centre is subtracted because flights are measured from the layer's centre.
    f.start = at - (layer ? layer->rect().center() : Vector2{0, 0}) +
              Vector2{0, isCritical ? effects.criticalDamagePopupYOffset : effects.damagePopupYOffset};
    const float size = DamagePopupFontSize(isCritical);
    const std::string text = Utils::BigNumber::Format(damageAmount);
    // Glyph rows are measured exactly; styled text is about 0.6 of its size a character.
    const bool sheet = isCritical ? effects.criticalDamageNumberSpriteSheet != nullptr
                                  : effects.damageNumberSpriteSheet != nullptr;
    // Five styled characters at size 40 are taken as 0.6 * 40 * 5 = 120 wide and 40 high, which
    // gives half extents of 60 and 20.
    f.halfExtent = Vector2{sheet ? DamageNumberGraphic::LineWidth(text, size)
                                 : 0.6f * size * static_cast<float>(text.size()),
                           size} *
                   0.5f;
    return f;
}

bool BattleVisualsController::ShowMoneyPopup(const TreePtr& entry, double amount, float fontSizeMultiplier,
                                             float horizontalDirection, bool onlyWhereClear) {
    // The list size tells whether a popup was really added; the return value cannot, since it is
    // also true when nothing is drawn.
    const size_t before = effects.popups.size();
    const std::string formatted = Utils::BigNumber::Format(amount);
    // Either branch leaves this view pointing into the shared scratch string, so it has to be used
    // before that string is written again.
    std::string_view text;
    if (effects.moneyNumberSpriteSheet) {
        effects.popupTextScratch.assign("$");
        effects.popupTextScratch.append(formatted);
        text = effects.popupTextScratch;
    } else {
        text = FormatMoneyPopupText(formatted);
    }
    const bool shown = ShowFloatingPopup(entry, text, effects.moneyPopupFontSize * fontSizeMultiplier, Color::white,
                                         effects.moneyPopupYOffset, {0, 0}, {0, 0},
                                         effects.damagePopupFadeStartNormalized, 0, false, onlyWhereClear);
    // The popup was created with direction 0 and so got money styling. The sideways throw is added
    // only now, because a direction passed at creation would have made it a damage number.
    if (horizontalDirection != 0 && effects.popups.size() > before) {
        // Thrown like a damage number: placed again for that flight, on the side it was given.
        MoneyPopupState& popup = effects.popups.back();
        popup.DamageThrowDirection = horizontalDirection >= 0 ? 1.0f : -1.0f;
        PopupFlight flight = FlightOf(popup);
        // The new popup is the last in the list, so counting one fewer keeps it from being tested
        // against itself. Flipping is off because the caller chose the side.
        PlacePopupFlight(flight, effects.popups.size() - 1, false);
        popup.StartPosition = flight.start;
        if (auto* rect = popup.Rect.get()) rect->SetAnchoredPosition(popup.StartPosition);
    }
    return shown;
}

// Builds a plus sign in one colour followed by the amount in another, as rich text. The result
// refers to the shared scratch string and is overwritten by the next popup text built there. The
// caller's amount must therefore not be a view into that same string.
const std::string& BattleVisualsController::FormatMoneyPopupText(std::string_view amountText) {
    std::string& out = effects.popupTextScratch;
    out.assign("<color=#");
    AppendHexColor(out, effects.moneyPopupPlusColor);
    out.append(">+</color><color=#");
    AppendHexColor(out, effects.moneyPopupAmountColor);
    out.append(">");
    out.append(amountText);
    out.append("</color>");
    return out;
}

// Takes a popup from the pool or makes one, styles and measures it, finds its start and adds it to
// the active list. False means that nothing was added and the caller may try again; true means it
// was added or that nothing is drawn at all.
bool BattleVisualsController::ShowFloatingPopup(const TreePtr& entry, std::string_view text, float fontSize,
                                                Color textColor, float yOffset, Vector2 initialOffset,
                                                Vector2 velocity, float fadeStartNormalized,
                                                float damageThrowDirection, bool isCriticalDamage, bool onlyWhereClear) {
    RectTransform* layer = popupLayer.get();
    if (!layer || !entry || !entry->Rect) return false;
    // Nothing is drawn: nothing waits for a clear place either.
    if (Engine::Application::drawsNothing) return true;
    const size_t cap = static_cast<size_t>(std::max(1, effects.maxActiveMoneyPopups));
    // At the cap a new popup is refused; those in the air are not cut short for it.
    if (effects.popups.size() >= cap) return false;

    // A pooled popup, else a new copy of the template, else a plain text object.
    MoneyPopupState popup;
    // Pool entries whose text or rect has been destroyed are thrown away until a usable one turns
    // up or the pool is empty.
    while (!effects.freePopups.empty() && !popup.Text) {
        popup = std::move(effects.freePopups.back());
        effects.freePopups.pop_back();
        if (!popup.Text || !popup.Rect) popup = {};
    }
    if (!popup.Text) {
        Engine::Text* made = nullptr;
        auto* templateText = moneyPopupTemplate ? moneyPopupTemplate->gameObject()->GetComponent<Engine::Text>()
                                                : nullptr;
        if (templateText)
            if (Engine::GameObject* copy = CloneUiObject(templateText->gameObject(), layer))
                made = copy->GetComponent<Engine::Text>();
        if (!made) made = CreateFallbackPopup(layer);
        if (!made) return false;
        popup.Text = made;
        popup.Rect = made->rectTransform();
        popup.FadeGroup = GetOrAddFadeGroup(made->gameObject());
        // Recorded before the popup gets a material of its own, so later styling can start from
        // the untouched font material.
        popup.SourceMaterial = made->fontSharedMaterial();
        // The original size is kept because damage and sheet popups enlarge the box; styled money
        // text goes back to it on reuse.
        popup.BaseSize = popup.Rect ? popup.Rect->sizeDelta() : kFallbackPopupSize;
    }
    Engine::Text* label = popup.Text.get();
    RectTransform* rect = popup.Rect.get();
    Engine::GameObject* go = label->gameObject();
    // A pooled object may still sit under an earlier layer.
    if (rect->parent() != layer) rect->SetParent(layer, false);
    // The newest number is drawn above its siblings.
    rect->SetAsLastSibling();
    go->SetActive(true);
    label->SetText(text);

    // The direction doubles as the kind of popup: zero is money, anything else is damage. It
    // selects the sheet, the style and the box size.
    const bool isDamage = damageThrowDirection != 0;
    const std::shared_ptr<Engine::Texture2D>& sheet =
        !isDamage ? effects.moneyNumberSpriteSheet
                  : (isCriticalDamage ? effects.criticalDamageNumberSpriteSheet : effects.damageNumberSpriteSheet);
    popup.MaterialInstance.reset();
    if (!sheet) popup.MaterialInstance = ApplyPopupStyle(popup, fontSize, textColor, isDamage);
    if (popup.FadeGroup) popup.FadeGroup->alpha = 1;

    // A reused object still carries the scale from the end of its last flight.
    rect->SetLocalScale({1, 1, 1});
    if (isDamage || sheet) {
        rect->SetSizeDelta(kDamagePopupSize);
        label->overflowMode = Engine::TextOverflow::Overflow;
    } else {
        rect->SetSizeDelta(popup.BaseSize);
    }
    // With a sheet the glyph child draws the number, so the label is switched off to avoid showing
    // it twice. The label still holds the text.
    label->SetEnabled(!sheet);
    if (sheet) {
        BuildDamageSpriteText(popup, text, fontSize, sheet);
    } else if (auto* glyphs = popup.Glyphs.get()) {
        // A reused popup may have shown glyphs last time; they would otherwise appear behind the
        // styled text.
        glyphs->gameObject()->SetActive(false);
    }

    // Anchored positions count from the layer's centre, local points from its pivot. The number
    // starts where its whole flight stays inside the view and crosses none already in the air.
    popup.HalfExtent = sheet ? Vector2{DamageNumberGraphic::LineWidth(text, fontSize), fontSize} * 0.5f
                             : Vector2{label->preferredWidth(), label->preferredHeight()} * 0.5f;
    // HalfExtent has to be set before this call, as the flight copies it. The other values copied
    // here are left from the pooled popup's last use and are all replaced below.
    PopupFlight flight = FlightOf(popup);
    flight.start =
        GetLocalPopupPosition(entry->Rect.get()) - layer->rect().center() + initialOffset + Vector2{0, yOffset};
    // A velocity of practically zero asks for the standard upward rise.
    flight.velocity = velocity.sqrMagnitude() < 1e-10f ? Vector2{0, effects.popupRisePixelsPerSecond} : velocity;
    flight.direction = damageThrowDirection == 0 ? 0.0f : (damageThrowDirection > 0 ? 1.0f : -1.0f);
    flight.critical = isCriticalDamage;
    flight.age = 0;
    // The new popup is not in the list yet, so the full size tests it against all that are in the
    // air. When a clear place is not required, the popup is still shown from the start that the
    // search returned.
    if (!PlacePopupFlight(flight, effects.popups.size(), true) && onlyWhereClear) {
        // Back to the pool unseen: the caller tries again once there is room.
        go->SetActive(false);
        popup.MaterialInstance.reset();
        // Reserved to the cap up front, so returning popups does not reallocate the pool later.
        if (effects.freePopups.capacity() < cap) effects.freePopups.reserve(cap);
        effects.freePopups.push_back(std::move(popup));
        return false;
    }
    const Vector2 position = flight.start;
    rect->SetAnchoredPosition(position);
    // Drawn at its flight's first size from the first frame, as it was placed.
    const float startScale = flight.ScaleAt(0, GetPopupFlightShape());
    rect->SetLocalScale({startScale, startScale, startScale});

    popup.Velocity = flight.velocity;
    popup.StartPosition = position;
    // Taken from the flight and not from the argument, because the placement may have flipped the
    // side.
    popup.DamageThrowDirection = flight.direction;
    popup.IsCriticalDamage = isCriticalDamage;
    popup.TargetId = entry->TargetId;
    // Kept at 0.95 or below so that the fade in UpdateMoneyPopups never divides by less than 0.05.
    popup.FadeStartNormalized = std::clamp(fadeStartNormalized, 0.0f, 0.95f);
    popup.Age = 0;
    if (effects.popups.capacity() < cap) effects.popups.reserve(cap);
    effects.popups.push_back(std::move(popup));
    return true;
}

// Last resort when there is no template or it cannot be cloned. The anchors sit at the parent's
// centre, which is the origin that popup positions are measured from.
Engine::Text* BattleVisualsController::CreateFallbackPopup(RectTransform* parent) {
    if (!parent) return nullptr;
    auto* go = Engine::GameObject::CreateWith<RectTransform>("Money Popup", parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(kFallbackPopupSize);
    auto* text = go->AddComponent<Engine::Text>();
    text->fontSize = effects.moneyPopupFontSize;
    text->bold = true;
    text->alignment = Engine::TextAlignment::Center;
    text->raycastTarget = false;
    return text;
}

// Resets each text setting that a popup depends on, since the object may come from a template or
// from an earlier use. Returns the popup's own material, or null when there is no text or no
// source material.
std::shared_ptr<Engine::Material> BattleVisualsController::ApplyPopupStyle(MoneyPopupState& popup, float fontSize,
                                                                           Color textColor, bool isDamagePopup) {
    Engine::Text* text = popup.Text.get();
    if (!text) return nullptr;
    text->SetColor(textColor);
    text->richText = true;
    text->fontSize = std::max(1.0f, fontSize);
    text->bold = true;
    text->alignment = Engine::TextAlignment::Center;
    text->enableWordWrapping = false;
    text->raycastTarget = false;
    if (auto* group = GetOrAddFadeGroup(text->gameObject())) group->alpha = 1;
    // The outline lives in the popup's own material, set below.
    const float outline = std::clamp(isDamagePopup ? effects.damagePopupOutlineWidth : effects.moneyPopupOutlineWidth,
                                     0.0f, 2.0f);
    // The negative value for money tells ConfigurePopupMaterial to leave the font's own face
    // dilation alone.
    const float faceDilate = isDamagePopup ? effects.damagePopupFaceDilate : -1.0f;
    auto material = ConfigurePopupMaterial(popup, outline, effects.popupUnderlayDilate, faceDilate, isDamagePopup);
    text->SetAllDirty();
    return material;
}

std::shared_ptr<Engine::Material> BattleVisualsController::ConfigurePopupMaterial(MoneyPopupState& popup,
                                                                                  float outlineWidth,
                                                                                  float underlayDilate,
                                                                                  float faceDilate,
                                                                                  bool isDamagePopup) {
    Engine::Text* text = popup.Text.get();
    // Without a source there is nothing to copy, and the text keeps the material it has.
    if (!text || !popup.SourceMaterial) return nullptr;
    // The popup's own copy of its font material, made once per pooled object and refreshed from
    // the source at every use, so a reused popup carries nothing of its last style.
    if (!popup.OwnMaterial)
        popup.OwnMaterial = Engine::Material::Copy(*popup.SourceMaterial);
    else
        *popup.OwnMaterial = *popup.SourceMaterial;
    Engine::Material& m = *popup.OwnMaterial;
    // The name starts from the source again at each use, so the suffix is added once and does not
    // pile up over many reuses.
    m.name = popup.SourceMaterial->name;
    m.name.append(" Popup Instance");
    // Properties are set only where the material has them, so fonts with simpler shaders pass
    // through without those effects.
    if (m.HasProperty(kOutlineColor)) m.SetColor(kOutlineColor, effects.moneyPopupOutlineColor);
    if (m.HasProperty(kOutlineWidth)) {
        m.SetFloat(kOutlineWidth, std::clamp(outlineWidth, 0.0f, 2.0f));
        // Damage text turns this keyword off; money text keeps the state copied from the source.
        if (isDamagePopup) m.DisableKeyword(kOutlineOn);
    }
    if (faceDilate >= 0 && m.HasProperty(kFaceDilate)) m.SetFloat(kFaceDilate, std::clamp(faceDilate, 0.0f, 1.0f));
    if (m.HasProperty(kUnderlayColor)) {
        m.SetColor(kUnderlayColor, effects.popupUnderlayColor);
        // The underlay keyword is on for money and off for damage, while the values below are
        // written for both.
        if (isDamagePopup)
            m.DisableKeyword(kUnderlayOn);
        else
            m.EnableKeyword(kUnderlayOn);
    }
    if (m.HasProperty(kUnderlayOffsetX)) m.SetFloat(kUnderlayOffsetX, effects.popupUnderlayOffsetX);
    if (m.HasProperty(kUnderlayOffsetY)) m.SetFloat(kUnderlayOffsetY, effects.popupUnderlayOffsetY);
    if (m.HasProperty(kUnderlayDilate)) m.SetFloat(kUnderlayDilate, std::clamp(underlayDilate, 0.0f, 1.0f));
    if (m.HasProperty(kUnderlaySoftness)) m.SetFloat(kUnderlaySoftness, effects.popupUnderlaySoftness);
    text->SetFontMaterial(popup.OwnMaterial);
    return popup.OwnMaterial;
}

// Shows the number as glyphs on a child object. The child is created on the first sheet use of
// this popup and then travels with it through the pool, so later uses only configure it again.
void BattleVisualsController::BuildDamageSpriteText(MoneyPopupState& popup, std::string_view text, float fontSize,
                                                    const std::shared_ptr<Engine::Texture2D>& spriteSheet) {
    RectTransform* parent = popup.Rect.get();
    if (!parent || !spriteSheet || text.empty()) return;
    DamageNumberGraphic* glyphs = popup.Glyphs.get();
    if (!glyphs) {
        auto* go = Engine::GameObject::CreateWith<RectTransform>("Damage Sprite Text", parent);
        auto* rect = static_cast<RectTransform*>(go->transform());
        // Anchors at both corners with zero offsets make the child fill its parent, so it follows
        // the box size set for the popup.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        glyphs = go->AddComponent<DamageNumberGraphic>();
        popup.Glyphs = glyphs;
    }
    glyphs->gameObject()->SetActive(true);
    // The glyph height equals the font size.
    glyphs->Configure(spriteSheet, text, fontSize);
}

// Looks for an existing group first, so repeated calls on a pooled object do not stack up
// components.
Engine::CanvasGroup* BattleVisualsController::GetOrAddFadeGroup(Engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* group = go->GetComponent<Engine::CanvasGroup>()) return group;
    return go->AddComponent<Engine::CanvasGroup>();
}

// Releases both references to the popup's material, for popups that are leaving the pool for good.
// Popups that stay pooled only drop MaterialInstance and keep their copy.
void BattleVisualsController::DestroyPopupMaterial(MoneyPopupState& popup) {
    if (!popup.MaterialInstance && !popup.OwnMaterial) return;
    // The label goes back to the source material before its copy is released, and only if it still
    // uses that copy.
    if (auto* text = popup.Text.get(); text && text->fontSharedMaterial() == popup.OwnMaterial)
        text->SetFontMaterial(popup.SourceMaterial);
    popup.MaterialInstance.reset();
    popup.OwnMaterial.reset();
}

// Finds a start for the flight among the first airborneCount active popups and writes it into the
// flight, even when no clear place was found. The return value tells the two cases apart. The
// scratch list is reused, so it holds only the flights of the latest call.
bool BattleVisualsController::PlacePopupFlight(PopupFlight& flight, size_t airborneCount, bool mayFlip) {
    auto& airborne = effects.popupFlightScratch;
    airborne.clear();
    for (size_t i = 0; i < airborneCount && i < effects.popups.size(); ++i) airborne.push_back(FlightOf(effects.popups[i]));
    Vector2 start;
    // The distance passed on is slightly more than the number's full height: a sheet number of
    // size 40 has a half height of 20, which gives 42. A null direction pointer forbids changing
    // the side.
    const bool clear = PopupFlight::FindClearStart(flight, GetPopupFlightShape(), GetPopupArea(), airborne,
                                                   flight.halfExtent.y * 2.1f, start,
                                                   mayFlip ? &flight.direction : nullptr);
    flight.start = start;
    return clear;
}

// Gives the rectangle that flights must stay in, measured from the layer's centre. In the main
// battle it is the part of the fight area that lies inside the layer; in mine defence and the
// minigame it is the whole layer.
Engine::Rect BattleVisualsController::GetPopupArea() const {
    RectTransform* layer = popupLayer.get();
    if (!layer) return {};
    const Engine::Rect own = layer->rect();
    const Vector2 c = own.center();
    // A layer running from 0 to 400 becomes -200 to 200.
    Engine::Rect area = Engine::Rect::MinMaxRect(own.xMin() - c.x, own.yMin() - c.y, own.xMax() - c.x, own.yMax() - c.y);
    RectTransform* fight = fightArea.get();
    const bool mainBattle = !mineDefencePresentationActive && !playMinigamePlaybackActive;
    if (!fight || !mainBattle) return area;
    // Starts inverted, so the first corner sets both bounds. Corners are converted one by one
    // through world space, because the fight area need not share the layer's position or scale.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& corner : fight->GetWorldCorners()) {
        const Vector3 p = layer->InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x - c.x), std::min(lo.y, p.y - c.y)};
        hi = {std::max(hi.x, p.x - c.x), std::max(hi.y, p.y - c.y)};
    }
    const Engine::Rect clipped = Engine::Rect::MinMaxRect(std::max(lo.x, area.xMin()), std::max(lo.y, area.yMin()),
                                                          std::min(hi.x, area.xMax()), std::min(hi.y, area.yMax()));
    // If the two areas hardly overlap, or not at all, the width or height drops to 1 or below and
    // the whole layer is used instead.
    return clipped.width > 1 && clipped.height > 1 ? clipped : area;
}

PopupFlight::Shape BattleVisualsController::GetPopupFlightShape() const {
    return {effects.popupLifetime, effects.damagePopupTravelDistancePixels, effects.damagePopupUpwardTravelPixels,
            effects.damagePopupArcHeightPixels};
}

// Placement and the per-frame motion both build their flights here, so the path tested for room is
// the path that is flown.
PopupFlight BattleVisualsController::FlightOf(const MoneyPopupState& popup) {
    PopupFlight f;
    f.start = popup.StartPosition;
    f.velocity = popup.Velocity;
    f.direction = popup.DamageThrowDirection;
    f.critical = popup.IsCriticalDamage;
    f.age = popup.Age;
    f.halfExtent = popup.HalfExtent;
    return f;
}

// The result counts from the layer's pivot; callers subtract the layer's centre where they need a
// flight position. A missing layer or rect gives the origin.
Vector2 BattleVisualsController::GetLocalPopupPosition(RectTransform* rect) const {
    RectTransform* layer = popupLayer.get();
    if (!layer || !rect) return {0, 0};
    const Vector3 local = layer->InverseTransformPoint(rect->position());
    return {local.x, local.y};
}

// ---- the frame -------------------------------------------------------------------------------

void BattleVisualsController::UpdateMoneyPopups() {
    auto& popups = effects.popups;
    const float dt = static_cast<float>(Engine::Time::deltaTime);
    const float life = effects.popupLifetime;
    const PopupFlight::Shape shape = GetPopupFlightShape();
    // Runs backward so that erasing an entry shifts only those already handled.
    for (size_t i = popups.size(); i-- > 0;) {
        MoneyPopupState& p = popups[i];
        Engine::Text* text = p.Text.get();
        RectTransform* rect = p.Rect.get();
        // A popup whose object was destroyed elsewhere is dropped, not pooled, and its material
        // goes with it.
        if (!text || !rect) {
            DestroyPopupMaterial(p);
            popups.erase(popups.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        p.Age += dt;
        // A lifetime of zero or less counts as already over, which also avoids the division.
        const float t = life <= 0 ? 1.0f : std::clamp(p.Age / life, 0.0f, 1.0f);
        const PopupFlight flight = FlightOf(p);
        // The position is computed from the age, not added up step by step, so the path does not
        // depend on the frame rate.
        rect->SetAnchoredPosition(flight.PositionAt(p.Age, shape));
        const float scale = flight.ScaleAt(p.Age, shape);
        rect->SetLocalScale({scale, scale, scale});
        const float f = std::clamp(p.FadeStartNormalized, 0.0f, 0.95f);
        // Fully visible up to the fade start, then falling evenly to zero. With a start of 0.6 and
        // t at 0.8, half the fade has passed and alpha is 0.5.
        const float alpha = 1 - std::clamp((t - f) / (1 - f), 0.0f, 1.0f);
        if (auto* group = p.FadeGroup.get())
            group->alpha = alpha;
        else
            text->SetColor(text->color().WithAlpha(alpha));
        if (t >= 1) {
            // Back to the pool: the object waits inactive under the layer, its material copy kept
            // for the next popup (released with the pool).
            text->gameObject()->SetActive(false);
            p.MaterialInstance.reset();
            // No more popups exist than the cap, so a list of that size never grows mid-battle.
            const size_t cap = static_cast<size_t>(std::max(1, effects.maxActiveMoneyPopups));
            if (effects.freePopups.capacity() < cap) effects.freePopups.reserve(cap);
            // Moved to the pool before the erase, which then removes only the emptied entry.
            effects.freePopups.push_back(std::move(p));
            popups.erase(popups.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// ---- clearing --------------------------------------------------------------------------------

void BattleVisualsController::ClearPopupsAndCashNotes(bool destroyPools) {
    // Clears active popups and cash notes at once, without playing out their flights. With
    // destroyPools false they go to the pools for later use; with it true their objects are
    // destroyed and the pools emptied too.
    auto& popups = effects.popups;
    for (size_t i = popups.size(); i-- > 0;) {
        MoneyPopupState& p = popups[i];
        // Hidden in both modes, so the number disappears at once whether its object is kept or
        // destroyed.
        if (auto* text = p.Text.get()) text->gameObject()->SetActive(false);
        if (destroyPools) {
            if (auto* text = p.Text.get()) Engine::Object::Destroy(text->gameObject());
            DestroyPopupMaterial(p);
        } else {
            p.MaterialInstance.reset();
            effects.freePopups.push_back(std::move(p));
        }
    }
    // In pooling mode the entries left here have been moved from, so the list is emptied as a
    // whole.
    popups.clear();
    auto& notes = effects.cashParticles;
    for (size_t i = notes.size(); i-- > 0;) {
        CashParticleState& n = notes[i];
        if (auto* image = n.Image.get()) image->gameObject()->SetActive(false);
        if (destroyPools) {
            if (auto* image = n.Image.get()) Engine::Object::Destroy(image->gameObject());
        } else {
            effects.freeCashParticles.push_back(std::move(n));
        }
    }
    notes.clear();
    // When destroying, the active entries were not moved into the pools above, so the loops below
    // meet only those that were already waiting and no object is destroyed twice.
    if (!destroyPools) return;
    for (MoneyPopupState& p : effects.freePopups) {
        if (auto* text = p.Text.get()) Engine::Object::Destroy(text->gameObject());
        DestroyPopupMaterial(p);
    }
    effects.freePopups.clear();
    for (CashParticleState& n : effects.freeCashParticles)
        if (auto* image = n.Image.get()) Engine::Object::Destroy(image->gameObject());
    effects.freeCashParticles.clear();
}

}  // namespace Quillfen::UI
