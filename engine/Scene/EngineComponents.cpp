/*
 * Tells the component registry which engine components a document can name and which of their
 * properties it can set. The first part teaches the value readers the engine's enums and small
 * records; RegisterEngineComponents() then builds one property table per type and hands it to
 * ComponentRegistry, which runs it once before its first lookup. No component is created here: the
 * tables hold setters that run later, when a document's value is applied to a component. The order
 * within the function matters, because a type copies its base's properties at the moment it is
 * registered.
 */
#include "engine/Scene/EngineComponents.h"

#include "engine/Animation/Animator.h"
#include "engine/Animation/UIParticleEmitter.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/RecordFields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Shadow.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

namespace Engine {

// Enum names as documents write them: the C++ enumerator names.
#define QF_ENUM_NAMES(E, ...)                                                  \
    template <>                                                                \
    struct EnumNames<E> {                                                      \
        static const std::vector<std::pair<std::string, E>>& values() {        \
            static const std::vector<std::pair<std::string, E>> v{__VA_ARGS__}; \
            return v;                                                          \
        }                                                                      \
    };

// Each use specialises EnumNames for one enum, and has to stand before the registrations below
// that read that enum. The preprocessor splits the braced pairs at their commas, and __VA_ARGS__
// joins them again with the commas in place, so the list arrives whole. The table is built on the
// first call of values(). An enumerator added to one of these enums needs a pair here too, or its
// name has no entry for a document to use.
QF_ENUM_NAMES(Image::Type, {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled})
QF_ENUM_NAMES(Image::FillMethod, {"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
              {"Radial90", Image::FillMethod::Radial90}, {"Radial180", Image::FillMethod::Radial180},
              {"Radial360", Image::FillMethod::Radial360})
QF_ENUM_NAMES(TextAlignment, {"TopLeft", TextAlignment::TopLeft}, {"Top", TextAlignment::Top},
              {"TopRight", TextAlignment::TopRight}, {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
              {"Right", TextAlignment::Right}, {"BottomLeft", TextAlignment::BottomLeft},
              {"Bottom", TextAlignment::Bottom}, {"BottomRight", TextAlignment::BottomRight})
QF_ENUM_NAMES(TextOverflow, {"Overflow", TextOverflow::Overflow}, {"Ellipsis", TextOverflow::Ellipsis},
              {"Truncate", TextOverflow::Truncate})
QF_ENUM_NAMES(Selectable::Transition, {"None", Selectable::Transition::None},
              {"ColorTint", Selectable::Transition::ColorTint}, {"DisabledTint", Selectable::Transition::DisabledTint})
QF_ENUM_NAMES(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
              {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera})
QF_ENUM_NAMES(CanvasScaler::ScaleMode, {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize})
QF_ENUM_NAMES(ScrollRect::MovementType, {"Unrestricted", ScrollRect::MovementType::Unrestricted},
              {"Elastic", ScrollRect::MovementType::Elastic}, {"Clamped", ScrollRect::MovementType::Clamped})
QF_ENUM_NAMES(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight})
QF_ENUM_NAMES(GridLayoutGroup::Constraint, {"Flexible", GridLayoutGroup::Constraint::Flexible},
              {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
              {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount})
QF_ENUM_NAMES(ContentSizeFitter::FitMode, {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
              {"MinSize", ContentSizeFitter::FitMode::MinSize}, {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize})
QF_ENUM_NAMES(AnimatorUpdateMode, {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime})
QF_ENUM_NAMES(AnimatorCullingMode, {"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
              {"CullUpdateTransforms", AnimatorCullingMode::CullUpdateTransforms},
              {"CullCompletely", AnimatorCullingMode::CullCompletely})
QF_ENUM_NAMES(SubEmitterTrigger, {"Birth", SubEmitterTrigger::Birth}, {"Death", SubEmitterTrigger::Death})

#undef QF_ENUM_NAMES

using Record::Of;

// Lets a range be written in two ways: 3 becomes {3, 3} and [2, 4] becomes {2, 4}. The order of a
// pair isn't checked, so [4, 2] is stored with min 4 and max 2. The result is written only after a
// successful read, so on failure the caller's value is as it was.
template <>
struct ValueReader<MinMax> {
    // A number (min = max) or [min, max].
    static bool Read(const SceneJson& j, MinMax& out, ReadContext& ctx) {
        // Tested first, because a bare number would otherwise go to the Vector2 read below, which
        // is there for the pair.
        if (j.is_number()) {
            float v = 0;
            if (!ReadValue(j, v, ctx)) return false;
            out = {v, v};
            return true;
        }
        Vector2 v;
        // The message names both accepted forms, as the value may have been meant as either.
        if (!ReadValue(j, v, ctx)) return ctx.Fail("expected a number or [min, max]");
        out = {v.x, v.y};
        return true;
    }
};

// Maps four names to the four members. What the record holds before the read depends on the
// property that uses it: Prop::Field passes a copy of the component's present value, as for the
// padding of a LayoutGroup, while Prop::Setter passes a default-constructed one.
template <>
struct ValueReader<RectOffset> {
    static bool Read(const SceneJson& j, RectOffset& out, ReadContext& ctx) {
        return Record::ReadOver<RectOffset>(j, out,
                                      {Of("left", &RectOffset::left), Of("right", &RectOffset::right),
                                       Of("top", &RectOffset::top), Of("bottom", &RectOffset::bottom)},
                                      ctx);
    }
};

// Used through Setter("colors") of Selectable, which starts from a default ColorBlock, reads into
// that and hands the whole block to SetColors(). The colours the component had before are
// therefore not the starting point; those of a fresh ColorBlock are.
template <>
struct ValueReader<ColorBlock> {
    static bool Read(const SceneJson& j, ColorBlock& out, ReadContext& ctx) {
        return Record::ReadOver<ColorBlock>(
            j, out,
            {Of("normalColor", &ColorBlock::normalColor), Of("highlightedColor", &ColorBlock::highlightedColor),
             Of("pressedColor", &ColorBlock::pressedColor), Of("selectedColor", &ColorBlock::selectedColor),
             Of("disabledColor", &ColorBlock::disabledColor), Of("colorMultiplier", &ColorBlock::colorMultiplier),
             Of("fadeDuration", &ColorBlock::fadeDuration)},
            ctx);
    }
};

// The strings are the document's vocabulary and are independent of the C++ names: a member can be
// renamed without touching documents as long as its string stays.
template <>
struct ValueReader<ParticleBurst> {
    static bool Read(const SceneJson& j, ParticleBurst& out, ReadContext& ctx) {
        return Record::ReadOver<ParticleBurst>(j, out,
                                         {Of("time", &ParticleBurst::time), Of("count", &ParticleBurst::count),
                                          Of("cycles", &ParticleBurst::cycles), Of("interval", &ParticleBurst::interval)},
                                         ctx);
    }
};

// trigger is an enum, so this depends on the SubEmitterTrigger names above, Birth and Death.
template <>
struct ValueReader<SubEmitter> {
    static bool Read(const SceneJson& j, SubEmitter& out, ReadContext& ctx) {
        return Record::ReadOver<SubEmitter>(j, out,
                                      {Of("emitter", &SubEmitter::emitter), Of("trigger", &SubEmitter::trigger),
                                       Of("count", &SubEmitter::count)},
                                      ctx);
    }
};

// Called from the registry's one-time setup, with the flag set that lets Add() work before that
// setup has finished. A derived type must come after its base: placed before it, the type would
// still be registered, but with a logged warning and without the inherited properties. Field
// stores straight into a member, Setter and With go through a function, and Custom does its own
// reading. In the first three the value is read into a local first, so one that doesn't fit leaves
// the component unchanged.
void RegisterEngineComponents() {
    using namespace Prop;
    using R = ComponentRegistry;

    // RegisterBase sets no add function, so a document can refer to a Transform and set its
    // properties but can't add one. The three values go through setters, so the transform's own
    // code runs on each change instead of a bare store.
    R::RegisterBase<Transform>("Transform", {
        Setter("localPosition", &Transform::SetLocalPosition),
        Setter("localEulerAngles", &Transform::SetLocalEulerAngles),
        Setter("localScale", &Transform::SetLocalScale),
    });
    // Ends up with eleven properties, the three of Transform followed by these eight. The
    // inherited setters static_cast the component to Transform, so the type named as the base must
    // really be a base class of this one; registration doesn't check that.
    R::RegisterBase<RectTransform>("RectTransform", {
        Setter("anchorMin", &RectTransform::SetAnchorMin),
        Setter("anchorMax", &RectTransform::SetAnchorMax),
        Setter("pivot", &RectTransform::SetPivot),
        Setter("anchoredPosition", &RectTransform::SetAnchoredPosition),
        Setter("anchoredPosition3D", &RectTransform::SetAnchoredPosition3D),
        Setter("sizeDelta", &RectTransform::SetSizeDelta),
        Setter("offsetMin", &RectTransform::SetOffsetMin),
        Setter("offsetMax", &RectTransform::SetOffsetMax),
    }, "Transform");

    // Register fills in the add function for a type that can be default-constructed, so a document
    // can add a Camera as well as refer to one. These members are stored as read; nothing here
    // compares the near plane with the far one.
    R::Register<Camera>("Camera", {
        Field("orthographicSize", &Camera::orthographicSize),
        Field("nearClipPlane", &Camera::nearClipPlane),
        Field("farClipPlane", &Camera::farClipPlane),
        Field("backgroundColor", &Camera::backgroundColor),
    });

    // Canvas
    R::Register<Canvas>("Canvas", {
        Field("renderMode", &Canvas::renderMode),
        Field("worldCamera", &Canvas::worldCamera),
        Field("planeDistance", &Canvas::planeDistance),
        Field("overrideSorting", &Canvas::overrideSorting),
        Field("sortingOrder", &Canvas::sortingOrder),
        Field("sortingLayerID", &Canvas::sortingLayerID),
        Setter("sortingLayerName", &Canvas::SetSortingLayerName),
        Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit),
    });
    // referencePixelsPerUnit is also a property of Canvas. The two don't clash, since names are
    // looked up within one type's table, and each sets the member of its own component.
    R::Register<CanvasScaler>("CanvasScaler", {
        Field("uiScaleMode", &CanvasScaler::uiScaleMode),
        Field("referenceResolution", &CanvasScaler::referenceResolution),
        Field("constantScaleFactor", &CanvasScaler::constantScaleFactor),
        Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight),
        Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit),
    });
    // Field does no clamping of its own, so any limit on alpha has to be applied where the group
    // is used.
    R::Register<CanvasGroup>("CanvasGroup", {
        Field("alpha", &CanvasGroup::alpha),
        Field("interactable", &CanvasGroup::interactable),
        Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
        Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups),
    });
    // With no base named, Add() skips the inheritance step and the table is just what is listed.
    R::Register<EventSystem>("EventSystem", {
        Field("pixelDragThreshold", &EventSystem::pixelDragThreshold),
    });
    R::Register<GraphicRaycaster>("GraphicRaycaster", {
        Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics),
    });
    // LayoutGroup has a padding as well. Field deduces the value type from the member pointer, so
    // each is read as the type its own class declares, and the shared name implies no shared
    // format.
    R::Register<RectMask2D>("RectMask2D", {
        Field("padding", &RectMask2D::padding),
    });

    // Graphics
    R::RegisterBase<Graphic>("Graphic", {
        Setter("color", &Graphic::SetColor),
        Field("raycastTarget", &Graphic::raycastTarget),
        Field("maskable", &Graphic::maskable),
    });
    // Inherits color, raycastTarget and maskable from Graphic, registered just before. type and
    // imageType write the same member, so if both are applied the later one stays.
    R::Register<Image>("Image", {
        Field("sprite", &Image::sprite),
        Field("type", &Image::type),
        Field("imageType", &Image::type),  // "type" names the component in a document
        Field("fillMethod", &Image::fillMethod),
        Field("fillOrigin", &Image::fillOrigin),
        Field("fillAmount", &Image::fillAmount),
        Field("fillClockwise", &Image::fillClockwise),
        Field("fillCenter", &Image::fillCenter),
        Field("preserveAspect", &Image::preserveAspect),
        Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier),
        Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold),
        Custom<Image>("setNativeSize", [](Image& image, const SceneJson& j, ReadContext& ctx) {
            // An action written as a property: true calls SetNativeSize() and false is accepted
            // and does nothing. The call happens at the moment the property is applied, so
            // whatever it works from must have been set by then.
            bool yes = false;
            // Returning false reports a value that isn't a boolean as a failed property, and the
            // image is not resized.
            if (!ReadValue(j, yes, ctx)) return false;
            if (yes) image.SetNativeSize();
            return true;
        }),
    }, "Graphic");
    // text goes through With, which reads a std::string and lets a lambda make the call, so the
    // exact signature of SetText() doesn't have to match what Setter can deduce. The outline
    // values use setters, while the font and layout options are stored directly.
    R::Register<Text>("Text", {
        With<Text, std::string>("text", [](Text& t, const std::string& v) { t.SetText(v); }),
        Field("font", &Text::font),
        Field("fontSize", &Text::fontSize),
        Field("bold", &Text::bold),
        Field("alignment", &Text::alignment),
        Field("enableWordWrapping", &Text::enableWordWrapping),
        Field("overflowMode", &Text::overflowMode),
        Field("richText", &Text::richText),
        Field("enableAutoSizing", &Text::enableAutoSizing),
        Field("fontSizeMin", &Text::fontSizeMin),
        Field("fontSizeMax", &Text::fontSizeMax),
        Setter("outlineWidth", &Text::SetOutlineWidth),
        Setter("outlineColor", &Text::SetOutlineColor),
    }, "Graphic");
    // Takes its value types from the members, so any member that is a MinMax accepts both 3 and
    // [2, 4] through the reader above. color, inherited from Graphic, is a property apart from
    // startColor and startColors, and setting one doesn't write the others.
    R::Register<UIParticleEmitter>("UIParticleEmitter", {
        Field("sprite", &UIParticleEmitter::sprite),
        Field("duration", &UIParticleEmitter::duration),
        Field("looping", &UIParticleEmitter::looping),
        Field("playOnAwake", &UIParticleEmitter::playOnAwake),
        Field("startDelay", &UIParticleEmitter::startDelay),
        Field("startLifetime", &UIParticleEmitter::startLifetime),
        Field("startSpeed", &UIParticleEmitter::startSpeed),
        Field("startSize", &UIParticleEmitter::startSize),
        Field("startRotation", &UIParticleEmitter::startRotation),
        Field("angularVelocity", &UIParticleEmitter::angularVelocity),
        Field("startColor", &UIParticleEmitter::startColor),
        Field("startColors", &UIParticleEmitter::startColors),
        Field("direction", &UIParticleEmitter::direction),
        Field("spread", &UIParticleEmitter::spread),
        Field("emissionRate", &UIParticleEmitter::emissionRate),
        Field("bursts", &UIParticleEmitter::bursts),
        Field("maxParticles", &UIParticleEmitter::maxParticles),
        Field("sizeOverLifetimeStart", &UIParticleEmitter::sizeOverLifetimeStart),
        Field("sizeOverLifetimeEnd", &UIParticleEmitter::sizeOverLifetimeEnd),
        Field("colorOverLifetimeStart", &UIParticleEmitter::colorOverLifetimeStart),
        Field("colorOverLifetimeEnd", &UIParticleEmitter::colorOverLifetimeEnd),
        Field("useUnscaledTime", &UIParticleEmitter::useUnscaledTime),
        Field("subEmitters", &UIParticleEmitter::subEmitters),
    }, "Graphic");
    // Not registered under Graphic, so there is no color property here: a document has to write
    // effectColor.
    R::Register<Shadow>("Shadow", {
        Setter("effectColor", &Shadow::SetEffectColor),
        Setter("effectDistance", &Shadow::SetEffectDistance),
        Field("useGraphicAlpha", &Shadow::useGraphicAlpha),
    });
    // Adds nothing of its own, yet the entry is needed: documents look types up by exact name, and
    // the factory has to create an Outline. Its three properties are copies of Shadow's.
    R::Register<Outline>("Outline", {}, "Shadow");

    // Controls
    R::RegisterBase<Selectable>("Selectable", {
        Field("transition", &Selectable::transition),
        Setter("colors", &Selectable::SetColors),
        Field("targetGraphic", &Selectable::targetGraphic),
        Setter("interactable", &Selectable::SetInteractable),
    });
    // The empty list still yields four properties, those of Selectable. A click handler isn't
    // among them, so code has to attach it.
    R::Register<Button>("Button", {}, "Selectable");
    // isOn uses the setter that doesn't notify, so that loading a document isn't taken for a
    // change made by the user. The value of Slider below follows the same rule.
    R::Register<Toggle>("Toggle", {
        Field("graphic", &Toggle::graphic),
        Setter("isOn", &Toggle::SetIsOnWithoutNotify),
    }, "Selectable");
    // Each end of the range is set together with the other end as it stands at that moment. On a
    // slider at 0..1, applying minValue 5 and then maxValue 10 calls SetRange(5, 1) and then
    // SetRange(5, 10). The order of this list doesn't fix the order in which values are applied,
    // since properties are found by name, so value meets whatever range is in force when its turn
    // comes.
    R::Register<Slider>("Slider", {
        Field("fillRect", &Slider::fillRect),
        Field("handleRect", &Slider::handleRect),
        Field("wholeNumbers", &Slider::wholeNumbers),
        With<Slider, float>("minValue", [](Slider& s, float v) { s.SetRange(v, s.maxValue()); }),
        With<Slider, float>("maxValue", [](Slider& s, float v) { s.SetRange(s.minValue(), v); }),
        With<Slider, float>("value", [](Slider& s, float v) { s.SetValueWithoutNotify(v); }),
    }, "Selectable");
    // Named without a base, so none of Selectable's properties, such as interactable, can be set
    // on a ScrollRect. movementType takes one of the three names listed above.
    R::Register<ScrollRect>("ScrollRect", {
        Field("content", &ScrollRect::content),
        Field("viewport", &ScrollRect::viewport),
        Field("horizontal", &ScrollRect::horizontal),
        Field("vertical", &ScrollRect::vertical),
        Field("movementType", &ScrollRect::movementType),
        Field("elasticity", &ScrollRect::elasticity),
        Field("inertia", &ScrollRect::inertia),
        Field("decelerationRate", &ScrollRect::decelerationRate),
        Field("scrollSensitivity", &ScrollRect::scrollSensitivity),
    });

    // Layout
    R::RegisterBase<LayoutGroup>("LayoutGroup", {
        Field("padding", &LayoutGroup::padding),
        Field("childAlignment", &LayoutGroup::childAlignment),
    });
    // The middle of a three-step chain: LayoutGroup's two properties are copied in ahead of these
    // six, so the stored list has eight. Like LayoutGroup it is a base, which documents can refer
    // to but not add.
    R::RegisterBase<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup", {
        Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing),
        Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth),
        Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight),
        Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth),
        Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight),
        Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement),
    }, "LayoutGroup");
    // Naming the direct base is enough. Its list already contains padding and childAlignment from
    // LayoutGroup, so one copy brings all eight properties.
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", {}, "HorizontalOrVerticalLayoutGroup");
    // Holds its own copy of the same eight: a property added later to the horizontal group, or to
    // their base, doesn't appear here.
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup", {}, "HorizontalOrVerticalLayoutGroup");
    // Goes straight under LayoutGroup, so the child size and expand options of the row and column
    // groups aren't available. spacing is the grid's own member, unrelated to the one registered
    // above.
    R::Register<GridLayoutGroup>("GridLayoutGroup", {
        Field("cellSize", &GridLayoutGroup::cellSize),
        Field("spacing", &GridLayoutGroup::spacing),
        Field("constraint", &GridLayoutGroup::constraint),
        Field("constraintCount", &GridLayoutGroup::constraintCount),
    }, "LayoutGroup");
    // Both axes share the one FitMode name table but are set independently, so a document can give
    // PreferredSize for the height and leave the width as it was.
    R::Register<ContentSizeFitter>("ContentSizeFitter", {
        Field("horizontalFit", &ContentSizeFitter::horizontalFit),
        Field("verticalFit", &ContentSizeFitter::verticalFit),
    });
    // Describes a child of a layout, not a layout itself, and so doesn't inherit padding or
    // childAlignment.
    R::Register<LayoutElement>("LayoutElement", {
        Field("ignoreLayout", &LayoutElement::ignoreLayout),
        Field("minWidth", &LayoutElement::minWidth),
        Field("minHeight", &LayoutElement::minHeight),
        Field("preferredWidth", &LayoutElement::preferredWidth),
        Field("preferredHeight", &LayoutElement::preferredHeight),
        Field("flexibleWidth", &LayoutElement::flexibleWidth),
        Field("flexibleHeight", &LayoutElement::flexibleHeight),
    });

    // Animation and audio
    R::Register<Animator>("Animator", {
        Field("speed", &Animator::speed),
        Field("updateMode", &Animator::updateMode),
        Field("cullingMode", &Animator::cullingMode),
        Setter("runtimeAnimatorController", &Animator::SetRuntimeAnimatorController),
    });
    // playOnAwake and the rest are only stored at this point; applying them makes no call that
    // would start the clip. A type added after this one can inherit from any type registered
    // above.
    R::Register<AudioSource>("AudioSource", {
        Field("clip", &AudioSource::clip),
        Field("volume", &AudioSource::volume),
        Field("pitch", &AudioSource::pitch),
        Field("mute", &AudioSource::mute),
        Field("loop", &AudioSource::loop),
        Field("playOnAwake", &AudioSource::playOnAwake),
        Field("spatialBlend", &AudioSource::spatialBlend),
        Field("ignoreListenerPause", &AudioSource::ignoreListenerPause),
        Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup),
    });
}

}  // namespace Engine
