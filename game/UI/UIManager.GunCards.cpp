/*
 * Builds and repaints gun cards, both in the inventory grid and in the equipped slots, as a stack
 * of named children on a card: tier background, gun art, corner labels and, for equipped guns, two
 * stat badges. Children are found by name and reused, so a repaint updates a card in place, and a
 * null gun or missing sprite hides a child without destroying it. The steps must run in order of
 * background, art, text layout and then presentation, because the last one restyles what the
 * earlier ones created or reset. Sprites come from lookups that are filled on first use and then
 * kept in members.
 */
#include <algorithm>
#include <cmath>

#include "engine/Core/Resources.h"
#include "engine/Math/Mathf.h"
#include "engine/Render/Texture2D.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/Text/NumberText.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutRebuilder.h"
#include "game/Art/ArtLibrary.h"
#include "game/Combat/CombatEngine.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/GunInventoryCardDragHandler.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIButtonPressFeedbackInstaller.h"
#include "game/Utils/BigNumber.h"

namespace Quillfen::UI {

// Left, top, right and bottom edges in pixels, measured from the top of a sheet that is
// CosmicGunUiAtlasSize on a side. Every box is 770 wide and 963 high, for example 835 - 65 and
// 1478 - 515. GetScaledAtlasRect fits them to the real texture. The names must equal "GunTier_"
// plus the tier name, since that is the key the lookups build.
const std::vector<UIManager::CosmicGunUiSpriteDefinition> UIManager::CosmicGunUiSpriteDefinitions = {
    {"GunTier_D", 65, 515, 835, 1478},      {"GunTier_C", 855, 515, 1625, 1478},
    {"GunTier_B", 1646, 515, 2416, 1478},   {"GunTier_A", 2433, 515, 3203, 1478},
    {"GunTier_S", 3223, 515, 3993, 1478},   {"GunTier_SS", 65, 1502, 835, 2465},
    {"GunTier_SSS", 855, 1502, 1625, 2465}, {"GunTier_X", 1646, 1502, 2416, 2465},
    {"GunTier_XX", 2433, 1502, 3203, 2465}, {"GunTier_XXX", 3223, 1502, 3993, 2465},
};

namespace {
const Engine::Color kFireTypeTextColor{10.f / 255.f, 29.f / 255.f, 52.f / 255.f, 1.f};
// Channels are 8-bit values over 255. The alpha of 245 is about 0.96, so a little of the card
// shows through the plate.
const Engine::Color kBadgeColor{35.f / 255.f, 39.f / 255.f, 65.f / 255.f, 245.f / 255.f};
const Engine::Color kBadgeValueColor{1.f, 248.f / 255.f, 220.f / 255.f, 1.f};

// Gives null for a null object as well as for one without a RectTransform, so the result of
// DirectChild can be passed in unchecked.
Engine::RectTransform* RectOf(Engine::GameObject* go) {
    return go ? dynamic_cast<Engine::RectTransform*>(go->transform()) : nullptr;
}
// Searches one level only, so a child of the same name deeper in the card is not picked up.
// Destroyed children that are still listed under the parent are skipped, which keeps a repaint
// from reusing one.
Engine::GameObject* DirectChild(Engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    Engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == name && !t->GetChild(i)->gameObject()->IsDestroyed())
            return t->GetChild(i)->gameObject();
    return nullptr;
}
// Comparing first keeps a repaint with the same text from marking the vertices dirty.
void SetTextIfChanged(Engine::Text* text, const std::string& value) {
    if (text && text->text() != value) {
        text->SetText(value);
        text->SetVerticesDirty();
    }
}
// Compares with the object's own flag, not its state in the hierarchy, so a card under a hidden
// panel still gets the right setting. Null is ignored, which lets callers pass a lookup result
// straight in.
void SetActiveIfChanged(Engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
// Resource names may carry a folder; the art library names sprites after their file alone.
std::string FileNameOf(const std::string& path) {
    // "UI/Cards/D" becomes "D"; a path without a slash comes back whole.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
template <typename T>
std::shared_ptr<T> LoadResource(const std::string& path) {
    // The full path is tried first, then the bare file name. A path that has no folder is not
    // looked up twice.
    if (auto found = Engine::Resources::Load<T>(path)) return found;
    const std::string file = FileNameOf(path);
    return file == path ? nullptr : Engine::Resources::Load<T>(file);
}
// A non-null sprite can still be the art library's placeholder. Treating that as missing lets the
// callers go on to their next source.
bool IsUsable(const std::shared_ptr<Engine::Sprite>& sprite) {
    return sprite && !Art::ArtLibrary::IsPlaceholder(sprite);
}
}  // namespace

// ---- Gun art

void UIManager::BuildGunSpriteLookup() {
    // Rebuilt from nothing, so names no longer in gunSprites disappear. If two sprites share a
    // name, the later one wins.
    gunSpritesByName.clear();
    for (const auto& sprite : gunSprites)
        if (sprite) gunSpritesByName[sprite->name] = sprite;
}

std::shared_ptr<Engine::Sprite> UIManager::GetGunSprite(const Data::GunState* gun) {
    if (!gun) return nullptr;
    // The lookup is built on the first request. Later changes to gunSprites show up only after
    // BuildGunSpriteLookup runs again.
    if (gunSpritesByName.empty() && !gunSprites.empty()) BuildGunSpriteLookup();
    // Sprite names have to follow this pattern exactly. A gun without a match gets null, and
    // ApplyGunCardArt then hides its art.
    const std::string key = "Gun_" + Data::GunTierName(gun->Tier) + "_" + Data::GunFiringTypeName(gun->FiringType);
    auto it = gunSpritesByName.find(key);
    return it == gunSpritesByName.end() ? nullptr : it->second;
}

// ---- Grid

void UIManager::RefreshGunInventorySlots(int gunCount) {
    // Every slot below the limit is visited, not just the filled ones, so slots emptied since the
    // last repaint lose their card. With a limit of 30 and 5 guns, slots 0 to 4 get cards and 5 to
    // 29 show only their background.
    Engine::RectTransform* grid = gunInventoryContent.get();
    Managers::GunManager* guns = gameManager_ ? gameManager_->GunManager() : nullptr;
    if (!grid || !guns) return;
    // Must be read before the loop. The limit depends on the grid's child count and the loop adds
    // children: an empty grid gives the full maximum here, but would give 1 once the first slot
    // existed.
    const int limit = GetGunInventorySlotLimit();
    const int shown = std::min(gunCount, limit);
    for (int index = 0; index < limit; ++index) {
        Engine::RectTransform* slot = GetOrCreateGunInventorySlot(index);
        if (!slot) continue;
        // gunCount comes from the caller, so the real inventory size is tested as well before it
        // is indexed.
        if (index >= shown || index >= static_cast<int>(guns->Inventory().size())) {
            HideGunInventoryRuntimeCard(slot);
            SetGunInventorySlotBackgroundVisible(slot, true);
            continue;
        }
        const Data::GunState* gun = guns->Inventory()[index].get();
        Engine::Button* card = GetOrCreateGunInventoryRuntimeCard(slot);
        Engine::Text* primary = FindPrimaryGunCardLabel(card->gameObject());
        // Cards are reused between repaints. Without clearing, each repaint would add one more
        // listener and a single tap would run the handler several times.
        card->onClick.RemoveAllListeners();
        card->onClick.RemoveSceneListeners();
        // Captures the index and not the gun, whose pointer could be stale by the time of the tap.
        // The handler checks the index again.
        card->onClick.AddListener([this, index] { OnGunInventoryCardPressed(index); });
        SetGunTierBackground(card->gameObject(), GetGunInventoryTierSprite(gun->Tier));
        ApplyGunCardArt(card->gameObject(), gun, false);
        // An empty placeholder text keeps the primary label hidden in the grid. Should no primary
        // label have been found above, the layout searches once more by itself.
        ApplyGunCardTextLayout(card->gameObject(), gun, primary, "", false);
        // Has to follow the text layout, which switches the tier label on and resets the font
        // sizes that this call changes.
        ApplyGunInventoryTextPresentation(card->gameObject());
        RegisterGunInventoryCard(card, index);
        ApplyTutorialGunInventoryCardState(card, index);
    }
    // Runs only when the grid has more children than the maximum. Cards left in those extra slots
    // are hidden, as they stand for no gun.
    for (int i = limit; i < grid->childCount(); ++i)
        HideGunInventoryRuntimeCard(dynamic_cast<Engine::RectTransform*>(grid->GetChild(i)));
    // Slots may have been added above, so the grid is laid out now and not at some later pass.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
}

// A slot is identified by its child index in the grid. New slots are appended at the end, so
// indexes must be requested in rising order: with 3 children, asking for index 7 would create
// child 3. The loop in RefreshGunInventorySlots keeps to that order.
Engine::RectTransform* UIManager::GetOrCreateGunInventorySlot(int index) {
    Engine::RectTransform* grid = gunInventoryContent.get();
    if (!grid || index < 0 || index >= MaxGunInventorySlotCount) return nullptr;
    if (index < grid->childCount()) return dynamic_cast<Engine::RectTransform*>(grid->GetChild(index));
    // The first child is the model for generated slots, so they look like the authored ones. In an
    // empty grid the first slot falls back to a flat white image, and the slots after it copy
    // that.
    Engine::Image* model = grid->childCount() > 0 ? grid->GetChild(0)->gameObject()->GetComponent<Engine::Image>() : nullptr;
    Engine::RectTransform* slot = CreateRect("Gun Inventory Slot " + std::to_string(index + 1), grid);
    auto* image = slot->gameObject()->AddComponent<Engine::Image>();
    if (model) {
        image->sprite = model->sprite;
        image->type = model->type;
        image->preserveAspect = model->preserveAspect;
        image->SetColor(model->color());
    } else {
        EnsureFlatSprite();
        image->sprite = flatSprite_;
        image->SetColor({1.f, 1.f, 1.f, 1.f});
    }
    return slot;
}

void UIManager::SetGunInventorySlotBackgroundVisible(Engine::RectTransform* slot, bool visible) {
    if (!slot) return;
    // Only the Image is disabled. The slot object stays active, so a card inside it is still
    // drawn.
    if (auto* image = slot->gameObject()->GetComponent<Engine::Image>()) image->SetEnabled(visible);
}

Engine::GameObject* UIManager::FindGunInventoryRuntimeCard(Engine::RectTransform* slot) {
    if (!slot) return nullptr;
    // The exact name is the normal case after a card has been through
    // GetOrCreateGunInventoryRuntimeCard once, because that call renames it.
    if (Engine::GameObject* named = DirectChild(slot->gameObject(), GunInventoryRuntimeCardName)) return named;
    for (int i = 0; i < slot->childCount(); ++i) {
        Engine::GameObject* child = slot->GetChild(i)->gameObject();
        if (child->IsDestroyed()) continue;
        // Recognises cards that don't bear the runtime name yet, by their drag handler or a name
        // beginning with "Gun ". Calling rfind with position 0 is a starts-with test, so "Gun 3"
        // matches and "Old Gun 3" doesn't.
        if (child->GetComponent<GunInventoryCardDragHandler>() || child->name().rfind("Gun ", 0) == 0) return child;
    }
    return nullptr;
}

// Adopts whatever card the slot already holds, or creates one, and brings both to the same state.
// It can run on every repaint without stacking cards in a slot.
Engine::Button* UIManager::GetOrCreateGunInventoryRuntimeCard(Engine::RectTransform* slot) {
    Engine::GameObject* found = FindGunInventoryRuntimeCard(slot);
    Engine::Button* card = found ? found->GetComponent<Engine::Button>() : nullptr;
    if (!card) {
        // A card object without a Button can't be used. It is destroyed at once so the slot
        // doesn't hold it beside the replacement.
        if (found) Engine::Object::DestroyImmediate(found);
        card = CreateInventoryCard(GunInventoryRuntimeCardName, slot, "", false, nullptr);
    }
    Engine::GameObject* go = card->gameObject();
    // An adopted card takes the runtime name here, so the next lookup finds it directly.
    go->SetName(GunInventoryRuntimeCardName);
    auto* rect = RectOf(go);
    Stretch(rect, 0.f, 0.f, 0.f, 0.f);
    // Last among its siblings, the card is drawn over the slot's other children and gets touches
    // before them.
    rect->SetAsLastSibling();
    auto* layout = go->GetComponent<Engine::LayoutElement>();
    if (!layout) layout = go->AddComponent<Engine::LayoutElement>();
    // Keeps a layout group on the slot from overwriting the stretched rect.
    layout->ignoreLayout = true;
    // Invisible, but it still takes the touches.
    if (auto* image = go->GetComponent<Engine::Image>()) {
        EnsureFlatSprite();
        image->sprite = flatSprite_;
        image->SetColor({1.f, 1.f, 1.f, 0.f});
        image->raycastTarget = true;
    }
    // The image has to stay at alpha 0. With no transition, the button's states don't tint it.
    card->transition = Engine::Selectable::Transition::None;
    UIButtonPressFeedbackInstaller::NoteTransitionSet();
    // An earlier repaint may have hidden this card when its slot was empty.
    SetActiveIfChanged(go, true);
    return card;
}

void UIManager::HideGunInventoryRuntimeCard(Engine::RectTransform* slot) {
    // The card is kept for reuse, since the lookup also finds inactive children. A null slot, such
    // as a grid child that is not a RectTransform, gives a null card and nothing happens.
    SetActiveIfChanged(FindGunInventoryRuntimeCard(slot), false);
}

// Its text child is called "Label" because FindPrimaryGunCardLabel tries that name first.
Engine::Button* UIManager::CreateFallbackInventoryCard(Engine::Transform* parent) {
    Engine::RectTransform* rect = CreateRect("Inventory Card", parent);
    Engine::Image* image = AddImage(rect, CardColor.r, CardColor.g, CardColor.b, CardColor.a);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = image;
    Engine::Text* label = CreateText("Label", rect, "", 24.f, true, Engine::TextAlignment::Center);
    label->enableWordWrapping = true;
    Stretch(static_cast<Engine::RectTransform*>(label->transform()), 10.f, 10.f, 10.f, 10.f);
    return button;
}

// Prefers the template and falls back to a card built in code, so the result always has a Button.
// Both kinds leave with the same scale, position, colours and a single optional click handler.
Engine::Button* UIManager::CreateInventoryCard(const std::string& name, Engine::Transform* parent,
                                               const std::string& text, bool selected, std::function<void()> onClick) {
    Engine::Button* button = nullptr;
    if (!inventoryCardTemplate.empty())
        if (Engine::GameObject* made = Engine::Prefabs::Instantiate(inventoryCardTemplate, parent)) {
            button = made->GetComponent<Engine::Button>();
            // A template whose root has no Button is thrown away again, and the null button leads
            // to the fallback below.
            if (!button) Engine::Object::DestroyImmediate(made);
        }
    if (!button) button = CreateFallbackInventoryCard(parent);
    Engine::GameObject* go = button->gameObject();
    go->SetName(name);
    auto* rect = RectOf(go);
    // An instantiated template brings its own scale and position, which would otherwise shift the
    // card within its parent.
    rect->SetLocalScale({1.f, 1.f, 1.f});
    rect->SetAnchoredPosition3D({0.f, 0.f, 0.f});
    if (auto* image = go->GetComponent<Engine::Image>()) {
        EnsureFlatSprite();
        image->sprite = flatSprite_;
        image->SetColor(selected ? SelectedColor : CardColor);
    }
    // Passing true includes inactive children, so a label that the template keeps hidden is still
    // filled and coloured.
    if (auto* label = go->GetComponentInChildren<Engine::Text>(true)) {
        SetTextIfChanged(label, text);
        label->SetColor(TextColor);
    }
    button->SetColors(CreateButtonColors());
    // Handlers that came with the template are dropped, so a click runs only the one passed in. An
    // empty onClick leaves the button without any.
    button->onClick.RemoveAllListeners();
    button->onClick.RemoveSceneListeners();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    go->SetActive(true);
    return button;
}

// ---- Tier background

void UIManager::ApplyGunInventoryTierBackground(Engine::GameObject* card, const Data::GunState* gun) {
    // Uses the per-tier card art with its fallbacks. A null gun leads to a null sprite, which
    // hides the background.
    SetGunTierBackground(card, gun ? GetGunInventoryTierSprite(gun->Tier) : nullptr);
}

// Goes straight to the cosmic sheet and skips the separate tier card art that
// GetGunInventoryTierSprite tries first.
void UIManager::ApplyGunTierBackground(Engine::GameObject* card, const Data::GunState* gun) {
    SetGunTierBackground(card, gun ? GetCosmicGunUiSprite("GunTier_" + Data::GunTierName(gun->Tier)) : nullptr);
}

// Does the work for both functions above and for the grid. The child is made on first need and
// only hidden when there is no sprite.
void UIManager::SetGunTierBackground(Engine::GameObject* card, const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!card) return;
    Engine::GameObject* child = DirectChild(card, GunTierBackgroundName);
    if (!sprite) {
        SetActiveIfChanged(child, false);
        return;
    }
    if (!child) child = Engine::GameObject::CreateWith<Engine::RectTransform>(GunTierBackgroundName, card->transform());
    auto* image = child->GetComponent<Engine::Image>();
    if (!image) image = child->AddComponent<Engine::Image>();
    auto* rect = RectOf(child);
    rect->SetLocalScale({1.f, 1.f, 1.f});
    // Resets the rect to the whole card on each call. ApplyEquippedGunCardPresentation insets this
    // same child, so it must run again after every repaint of the background.
    Stretch(rect, 0.f, 0.f, 0.f, 0.f);
    // The first sibling is drawn first, which puts the background behind the art and labels.
    rect->SetAsFirstSibling();
    image->sprite = sprite;
    image->type = Engine::Image::Type::Simple;
    image->preserveAspect = false;
    image->SetColor({1.f, 1.f, 1.f, 1.f});
    // Touches must pass through to the button on the card.
    image->raycastTarget = false;
    image->SetVerticesDirty();
    SetActiveIfChanged(child, true);
    // Brings the card's first text, active or not, to the front so the background and art can't
    // cover it.
    if (auto* label = card->GetComponentInChildren<Engine::Text>(true)) label->transform()->SetAsLastSibling();
}

// ---- Tier art

std::shared_ptr<Engine::Sprite> UIManager::GetGunInventoryTierSprite(Data::GunTier tier) {
    // A stored null counts as an answer too, so a tier without art is not searched for on every
    // repaint.
    if (auto it = gunInventoryTierSprites.find(tier); it != gunInventoryTierSprites.end()) return it->second;
    const std::string path = std::string(GunInventoryTierCardResourcePath) + Data::GunTierName(tier);
    std::shared_ptr<Engine::Sprite> sprite = LoadResource<Engine::Sprite>(path);
    // A placeholder must not end the search here, or the texture and the cosmic sheet would never
    // be tried.
    if (!IsUsable(sprite)) sprite = nullptr;
    if (!sprite)
        if (auto texture = LoadResource<Engine::Texture2D>(path)) {
            // The art may exist only as a plain texture. The sprite then covers all of it, with
            // the pivot in the middle and 100 pixels to a unit.
            sprite = Engine::Sprite::Create(texture, Engine::Rect(0.f, 0.f, float(texture->width()), float(texture->height())),
                                            {0.5f, 0.5f}, 100.f);
            sprite->name = "GunInventoryTier_" + Data::GunTierName(tier);
        }
    // The last source is the shared sheet, which can return null as well.
    if (!sprite) sprite = GetCosmicGunUiSprite("GunTier_" + Data::GunTierName(tier));
    gunInventoryTierSprites[tier] = sprite;
    return sprite;
}

std::shared_ptr<Engine::Sprite> UIManager::GetCosmicGunUiSprite(const std::string& name) {
    // The flag is set before loading and stays set even if nothing is found, so a missing sheet
    // costs one attempt and not one for each lookup.
    if (!cosmicGunUiSpritesLoaded) {
        cosmicGunUiSpritesLoaded = true;
        auto sheet = Art::ArtLibrary::SpritesOfFile(FileNameOf(CosmicGunUiResourcePath));
        // The legacy file is used only if the first yields no sprites at all; the two are never
        // mixed here.
        if (sheet.empty()) sheet = Art::ArtLibrary::SpritesOfFile(FileNameOf(LegacyCosmicGunUiResourcePath));
        for (const auto& sprite : sheet)
            if (IsUsable(sprite)) cosmicGunUiSprites[sprite->name] = sprite;
        // Comes after the sheet's own sprites are stored, because it fills only the names that are
        // still absent.
        EnsureGeneratedCosmicGunUiSprites();
    }
    auto it = cosmicGunUiSprites.find(name);
    return it == cosmicGunUiSprites.end() ? nullptr : it->second;
}

void UIManager::EnsureGeneratedCosmicGunUiSprites() {
    // Looks for a texture to cut up, in order of preference: the current sheet, the legacy sheet,
    // then the texture behind a usable sprite from either path. Without one, the lookup keeps only
    // what was loaded before.
    std::shared_ptr<Engine::Texture2D> sheet = LoadResource<Engine::Texture2D>(CosmicGunUiResourcePath);
    if (!sheet) sheet = LoadResource<Engine::Texture2D>(LegacyCosmicGunUiResourcePath);
    for (const char* path : {CosmicGunUiResourcePath, LegacyCosmicGunUiResourcePath}) {
        // Ends the loop at once when a texture was loaded above, and otherwise after the first
        // sprite that supplies one.
        if (sheet) break;
        if (auto sprite = LoadResource<Engine::Sprite>(path); IsUsable(sprite)) sheet = sprite->texture();
    }
    if (!sheet) return;
    for (const auto& d : CosmicGunUiSpriteDefinitions) {
        if (cosmicGunUiSprites.count(d.Name)) continue;  // a named sprite of the sheet wins
        const PixelRect r = GetScaledAtlasRect(sheet->width(), sheet->height(), d);
        // On a very small sheet the rounding can leave a box with no pixels, and no sprite is made
        // from it.
        if (r.width <= 0 || r.height <= 0) continue;
        auto sprite = Engine::Sprite::Create(sheet, Engine::Rect(float(r.x), float(r.y), float(r.width), float(r.height)),
                                             {0.5f, 0.5f}, 100.f);
        sprite->name = d.Name;
        cosmicGunUiSprites[d.Name] = sprite;
    }
}

// Converts a box from the nominal sheet size to the real one and from top-down to bottom-up
// coordinates. Width and height are scaled separately, so a sheet that isn't square still works.
UIManager::PixelRect UIManager::GetScaledAtlasRect(int sheetWidth, int sheetHeight, const CosmicGunUiSpriteDefinition& d) {
    // Single precision with halves to even, as the sheet's measurements were taken.
    const float sx = static_cast<float>(sheetWidth) * (1.f / static_cast<float>(CosmicGunUiAtlasSize));
    const float sy = static_cast<float>(sheetHeight) * (1.f / static_cast<float>(CosmicGunUiAtlasSize));
    auto round = [](float v) { return static_cast<int>(std::nearbyint(v)); };
    // The edges are rounded and the size is taken from them, so it can differ by a pixel from a
    // rounded size. At scale 0.5, GunTier_D has left 32.5 to 32, right 417.5 to 418, top 257.5 to
    // 258 and bottom 739, which makes it 386 by 481.
    const int l = round(sx * d.Left), t = round(sy * d.Top), r = round(sx * d.Right), b = round(sy * d.Bottom);
    // Sprite rects count y from the bottom, so the origin is the sheet height minus the box's
    // bottom edge.
    return {l, sheetHeight - b, r - l, b - t};
}

// ---- Art and labels

Engine::Vector2 UIManager::GetGunCardArtSize(Engine::RectTransform* card, bool large) {
    // A card that hasn't been laid out has no useful size yet, so fixed sizes stand in. Writing
    // the test as a negated comparison also catches NaN.
    if (!card || !(card->rect().width > 1.f) || !(card->rect().height > 1.f))
        return large ? Engine::Vector2{72.f, 46.f} : Engine::Vector2{53.f, 34.f};
    const float w = card->rect().width, h = card->rect().height;
    // The minimums keep art readable on tiny cards. A small-style card of 100 by 100 gives 67 by
    // 46, while one 50 wide would give 33.5 and is raised to 41.
    return large ? Engine::Vector2{std::max(54.f, 0.62f * w), std::max(34.f, 0.44f * h)}
                 : Engine::Vector2{std::max(41.f, 0.67f * w), std::max(26.f, 0.46f * h)};
}

void UIManager::ApplyGunCardArt(Engine::GameObject* card, const Data::GunState* gun, bool largeArt) {
    if (!card) return;
    std::shared_ptr<Engine::Sprite> sprite = GetGunSprite(gun);
    Engine::GameObject* child = DirectChild(card, GunCardArtName);
    // Covers both a null gun and a gun without matching art, since GetGunSprite returns null for
    // each.
    if (!sprite) {
        SetActiveIfChanged(child, false);
        return;
    }
    if (!child) child = Engine::GameObject::CreateWith<Engine::RectTransform>(GunCardArtName, card->transform());
    auto* image = child->GetComponent<Engine::Image>();
    if (!image) image = child->AddComponent<Engine::Image>();
    auto* rect = RectOf(child);
    // With both anchors on the same point, the size delta set below is the actual size of the art.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.f, 0.f});
    rect->SetSizeDelta(GetGunCardArtSize(RectOf(card), largeArt));
    rect->SetLocalScale({1.f, 1.f, 1.f});
    // The count includes the art itself. With a background present the art goes to index 1, just
    // above it; as the only child it goes to index 0.
    rect->SetSiblingIndex(std::clamp(card->transform()->childCount() - 1, 0, 1));
    image->sprite = sprite;
    image->type = Engine::Image::Type::Simple;
    image->preserveAspect = true;
    image->SetColor({1.f, 1.f, 1.f, 1.f});
    image->raycastTarget = false;
    image->SetVerticesDirty();
    SetActiveIfChanged(child, true);
}

// Finds the card's main text, which shows the empty-slot label. Inactive texts are included,
// because this label is hidden whenever the card shows a gun.
Engine::Text* UIManager::FindPrimaryGunCardLabel(Engine::GameObject* root) {
    if (!root) return nullptr;
    if (Engine::GameObject* label = DirectChild(root, "Label"))
        if (auto* text = label->GetComponent<Engine::Text>()) return text;
    for (Engine::Text* text : root->GetComponentsInChildren<Engine::Text>(true)) {
        const std::string& n = text->gameObject()->name();
        // Corner labels and badge values are excluded. If one were returned as the primary label,
        // ApplyGunCardTextLayout would blank and hide it.
        if (n != GunCardTierLabelName && n != GunCardFireTypeLabelName && n != GunEquippedPowerValueName &&
            n != GunEquippedSpeedValueName)
            return text;
    }
    return nullptr;
}

void UIManager::SetPrimaryGunCardLabel(Engine::Text* label, const std::string& text, bool active) {
    // A card without a primary label is allowed and simply shows no main text.
    if (!label) return;
    SetTextIfChanged(label, text);
    label->SetColor(TextColor);
    label->bold = true;
    SetActiveIfChanged(label->gameObject(), active);
}

// Applies the full style on every call, not only on creation. That undoes the colours and sizes
// set by the grid and equipped presentations, so those have to be applied again afterwards.
Engine::Text* UIManager::GetOrCreateGunCardCornerLabel(Engine::GameObject* card, const std::string& name,
                                                       Engine::TextAlignment alignment, float maxFontSize) {
    Engine::GameObject* child = DirectChild(card, name);
    Engine::Text* text = child ? child->GetComponent<Engine::Text>() : nullptr;
    if (child && !text) text = child->AddComponent<Engine::Text>();
    if (!child) {
        child = Engine::GameObject::CreateWith<Engine::RectTransform>(name, card->transform());
        text = child->AddComponent<Engine::Text>();
        text->fontSize = maxFontSize;
    }
    child->SetName(name);
    text->alignment = alignment;
    text->SetColor(TextColor);
    text->bold = true;
    text->fontSize = maxFontSize;
    // Text shrinks from the maximum down to 12 to fit on one line, and what still doesn't fit ends
    // in an ellipsis.
    text->enableAutoSizing = true;
    text->fontSizeMin = 12.f;
    text->fontSizeMax = maxFontSize;
    text->enableWordWrapping = false;
    text->overflowMode = Engine::TextOverflow::Ellipsis;
    text->raycastTarget = false;
    return text;
}

void UIManager::SetGunCardCornerLabelActive(Engine::GameObject* card, const std::string& name, bool active) {
    // Looks the label up without creating it, so hiding a label that a card never had does
    // nothing.
    SetActiveIfChanged(DirectChild(card, name), active);
}

void UIManager::HideGunCardCornerLabels(Engine::GameObject* card) {
    SetGunCardCornerLabelActive(card, GunCardTierLabelName, false);
    SetGunCardCornerLabelActive(card, GunCardFireTypeLabelName, false);
}

void UIManager::PositionGunTierLabel(Engine::RectTransform* rect, bool large) {
    if (!rect) return;
    // Anchored along the top edge, so the offsets are side insets and distances below the top. The
    // small form is inset by 30 and runs from 32 to 62 below, 30 high; the large one is inset by
    // 46 and runs from 48 to 92, 44 high.
    rect->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rect->SetPivot({0.f, 1.f});
    rect->SetOffsetMin(large ? Engine::Vector2{46.f, -92.f} : Engine::Vector2{30.f, -62.f});
    rect->SetOffsetMax(large ? Engine::Vector2{-46.f, -48.f} : Engine::Vector2{-30.f, -32.f});
    rect->SetLocalScale({1.f, 1.f, 1.f});
}

void UIManager::PositionGunFireTypeLabel(Engine::RectTransform* rect, bool large) {
    if (!rect) return;
    // Anchored along the bottom edge. The large form is inset by 42 and runs from 56 to 104 above
    // it, 48 high; the small form takes its offsets from members.
    rect->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    rect->SetPivot({1.f, 0.f});
    rect->SetOffsetMin(large ? Engine::Vector2{42.f, 56.f} : gunInventoryFireTypeOffsetMin);
    rect->SetOffsetMax(large ? Engine::Vector2{-42.f, 104.f} : gunInventoryFireTypeOffsetMax);
    rect->SetLocalScale({1.f, 1.f, 1.f});
}

std::string UIManager::FormatGunFireTypeLabel(Data::GunFiringType firingType) {
    // Affects display only. Sprite keys are built from GunFiringTypeName, so wording changed here
    // can't break the art lookup.
    switch (firingType) {
        case Data::GunFiringType::BlastPierce: return "Blast Pierce";
        case Data::GunFiringType::Shotgun: return "Shot gun";
        default: return Data::GunFiringTypeName(firingType);
    }
}

// A card shows either the primary label or the corner labels. With a gun the primary is blanked
// and hidden; without one the corner labels are hidden and emptyText appears, or nothing if it is
// empty. Grid cards pass an empty string, equipped slots a text such as "Slot 1".
void UIManager::ApplyGunCardTextLayout(Engine::GameObject* card, const Data::GunState* gun, Engine::Text* primaryLabel,
                                       const std::string& emptyText, bool large) {
    if (!card) return;
    Engine::Text* primary = primaryLabel ? primaryLabel : FindPrimaryGunCardLabel(card);
    if (!gun) {
        HideGunCardCornerLabels(card);
        SetPrimaryGunCardLabel(primary, emptyText, !emptyText.empty());
        return;
    }
    SetPrimaryGunCardLabel(primary, "", false);
    Engine::Text* tier = GetOrCreateGunCardCornerLabel(card, GunCardTierLabelName, Engine::TextAlignment::TopLeft,
                                                       large ? 34.f : 22.f);
    Engine::Text* fire = GetOrCreateGunCardCornerLabel(card, GunCardFireTypeLabelName, Engine::TextAlignment::BottomRight, 25.f);
    PositionGunTierLabel(static_cast<Engine::RectTransform*>(tier->transform()), large);
    PositionGunFireTypeLabel(static_cast<Engine::RectTransform*>(fire->transform()), large);
    SetTextIfChanged(tier, Data::GunTierName(gun->Tier));
    SetTextIfChanged(fire, FormatGunFireTypeLabel(gun->FiringType));
    // Either label may be hidden from an earlier repaint, when the card was empty or a
    // presentation had switched it off.
    SetActiveIfChanged(tier->gameObject(), true);
    SetActiveIfChanged(fire->gameObject(), true);
    // Moves both labels above the background and art, with the firing type ending up on top.
    tier->transform()->SetAsLastSibling();
    fire->transform()->SetAsLastSibling();
}

void UIManager::ApplyGunInventoryTextPresentation(Engine::GameObject* card) {
    // The text layout has just switched the tier label on, and inventory cards don't show it.
    SetGunCardCornerLabelActive(card, GunCardTierLabelName, false);
    if (Engine::GameObject* fire = DirectChild(card, GunCardFireTypeLabelName))
        if (auto* text = fire->GetComponent<Engine::Text>()) {
            text->SetColor(kFireTypeTextColor);
            // Auto sizing stops at fontSizeMax, which the text layout left at 25. Both values must
            // rise to 30 for the larger size to take effect.
            text->fontSize = 30.f;
            text->fontSizeMax = 30.f;
        }
}

// Final step for an equipped slot. It moves and resizes children that the background, art and text
// steps have just reset, so running it earlier would lose its changes.
void UIManager::ApplyEquippedGunCardPresentation(Engine::GameObject* card, const Data::GunState* gun) {
    if (!card) return;
    if (!gun) {
        // Only the stats need hiding here; the earlier steps have already hidden the other gun
        // children for a null gun.
        SetActiveIfChanged(DirectChild(card, GunEquippedStatsName), false);
        return;
    }
    SetGunCardCornerLabelActive(card, GunCardTierLabelName, false);
    // Replaces the full-card stretch from SetGunTierBackground.
    if (auto* background = RectOf(DirectChild(card, GunTierBackgroundName))) SetChildRect(background, 0.065f, 0.065f, 0.935f, 0.935f);
    if (auto* art = RectOf(DirectChild(card, GunCardArtName))) {
        // Replaces the centred position and computed size from ApplyGunCardArt with a fixed size,
        // anchored 62 percent of the way up the card.
        art->SetAnchors({0.5f, 0.62f}, {0.5f, 0.62f});
        art->SetPivot({0.5f, 0.5f});
        art->SetAnchoredPosition({8.4028f, -23.f});
        art->SetSizeDelta({250.22f, 136.9639f});
    }
    Engine::Text* fire = nullptr;
    if (Engine::GameObject* fireObject = DirectChild(card, GunCardFireTypeLabelName)) {
        fire = fireObject->GetComponent<Engine::Text>();
        auto* rect = RectOf(fireObject);
        rect->SetAnchors(equippedGunFireTypeAnchorMin, equippedGunFireTypeAnchorMax);
        // With zero offsets the label fills exactly the box between the two anchors.
        rect->SetOffsetMin({0.f, 0.f});
        rect->SetOffsetMax({0.f, 0.f});
        if (fire) {
            fire->alignment = Engine::TextAlignment::Center;
            fire->SetColor(kFireTypeTextColor);
            fire->fontSize = 34.f;
            fire->enableAutoSizing = true;
            // Lower than the general minimum of 12, so longer names can shrink further before they
            // are cut off.
            fire->fontSizeMin = 10.f;
            fire->fontSizeMax = 34.f;
        }
        SetActiveIfChanged(fireObject, true);
        rect->SetAsLastSibling();
    }
    Engine::GameObject* stats = DirectChild(card, GunEquippedStatsName);
    if (!stats) stats = Engine::GameObject::CreateWith<Engine::RectTransform>(GunEquippedStatsName, card->transform());
    auto* statsRect = RectOf(stats);
    // The anchors span 76 percent of the card's width and 11 percent of its height, and the
    // negative size delta trims that. A card 300 wide gives 228 - 36.114, about 191.9.
    statsRect->SetAnchors({0.12f, 0.105f}, {0.88f, 0.215f});
    statsRect->SetAnchoredPosition({0.f, 14.718f});
    statsRect->SetSizeDelta({-36.114f, -5.1199f});
    SetActiveIfChanged(stats, true);
    // Placed after the firing type label, so the stats are drawn over everything else on the card.
    statsRect->SetAsLastSibling();

    Managers::GunManager* guns = gameManager_ ? gameManager_->GunManager() : nullptr;
    Managers::StatManager* statsManager = gameManager_ ? gameManager_->StatManager() : nullptr;
    // Without a stat manager both values count as 0 and the badges are still filled in.
    const double effectivePower = statsManager ? statsManager->GetEffectivePower() : 0.0;
    const double effectiveSpeed = statsManager ? statsManager->GetEffectiveSpeed() : 0.0;
    // The tier coefficient is a percentage: a coefficient of 150 with an effective power of 200
    // shows 300.
    const std::string power = Utils::BigNumber::Format(Managers::GunManager::GetCoefficient(gun->Tier) / 100.0 * effectivePower);
    // The speed badge shows the seconds between shots and not the speed stat, so a smaller number
    // means a faster gun. An interval of 0.5 reads "0.5s", with at most two decimals.
    const double interval = Combat::CombatEngine::FireInterval(guns ? &guns->Config() : nullptr, effectiveSpeed);
    const std::string speed = Engine::NumberText::Format(interval, "0.##") + "s";
    // The badges borrow the firing type label's font so the texts match. If there is none, they
    // keep their own.
    std::shared_ptr<Engine::Font> font = fire ? fire->font : nullptr;
    // The badges end at 0.48 and begin at 0.52, which leaves a gap of 4 percent between them.
    ApplyEquippedGunStatBadge(statsRect, GunEquippedPowerBadgeName, GunEquippedPowerValueName, gunEquippedPowerBadgeSprite,
                              power, 0.f, 0.48f, font);
    ApplyEquippedGunStatBadge(statsRect, GunEquippedSpeedBadgeName, GunEquippedSpeedValueName, gunEquippedSpeedBadgeSprite,
                              speed, 0.52f, 1.f, font);
}

// Reuses the badge and its value text by name like the other card children, so the text can change
// on every repaint without new objects being made.
void UIManager::ApplyEquippedGunStatBadge(Engine::RectTransform* statsRoot, const std::string& badgeName,
                                          const std::string& valueName, const std::shared_ptr<Engine::Sprite>& badgeSprite,
                                          const std::string& value, float minX, float maxX,
                                          const std::shared_ptr<Engine::Font>& font) {
    if (!statsRoot) return;
    Engine::GameObject* badge = DirectChild(statsRoot->gameObject(), badgeName);
    if (!badge) badge = Engine::GameObject::CreateWith<Engine::RectTransform>(badgeName, statsRoot);
    SetChildRect(RectOf(badge), minX, 0.f, maxX, 1.f);
    auto* image = badge->GetComponent<Engine::Image>();
    if (!image) image = badge->AddComponent<Engine::Image>();
    if (!badgeSprite) EnsureFlatSprite();
    image->sprite = badgeSprite ? badgeSprite : flatSprite_;
    image->type = Engine::Image::Type::Simple;
    image->preserveAspect = false;
    image->SetColor(badgeSprite ? Engine::Color(1.f, 1.f, 1.f, 1.f) : kBadgeColor);
    image->raycastTarget = false;
    SetActiveIfChanged(DirectChild(badge, "Icon"), false);
    Engine::GameObject* valueObject = DirectChild(badge, valueName);
    Engine::Text* text = valueObject ? valueObject->GetComponent<Engine::Text>() : nullptr;
    if (!text) {
        text = CreateText(valueName, badge->transform(), "", 20.f, true, Engine::TextAlignment::Center);
        valueObject = text->gameObject();
    }
    // The text begins at 0.31, leaving the left part of the badge uncovered.
    SetChildRect(RectOf(valueObject), 0.31f, 0.f, 0.97f, 1.f);
    SetTextIfChanged(text, value);
    text->SetColor(kBadgeValueColor);
    text->bold = true;
    text->enableAutoSizing = true;
    text->fontSizeMin = 9.f;
    text->fontSizeMax = 20.f;
    text->alignment = Engine::TextAlignment::Center;
    text->raycastTarget = false;
    // A null font must not replace the one the text already has.
    if (font) text->font = font;
}

}  // namespace Quillfen::UI
