/*
 * Gives gun tiers and firing types one shared spelling for documents. It is a header so that each
 * source file reading these enums sees the same specialisations before it uses them.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene/PropertyValue.h"
#include "game/Data/GunFiringType.h"
#include "game/Data/GunTier.h"

// How scene documents name a gun's tier and firing type (the shots' recipes and the hero's weapon
// profiles both match on them).
namespace Engine {

template <>
struct EnumNames<Quillfen::Data::GunTier> {
    static const std::vector<std::pair<std::string, Quillfen::Data::GunTier>>& values() {
        using T = Quillfen::Data::GunTier;
        // Names are whole strings, so "S", "SS" and "SSS" are three separate entries and not
        // repeats of one letter.
        static const std::vector<std::pair<std::string, T>> v{
            {"D", T::D},     {"C", T::C},     {"B", T::B}, {"A", T::A},   {"S", T::S},
            {"SS", T::SS},   {"SSS", T::SSS}, {"X", T::X}, {"XX", T::XX}, {"XXX", T::XXX}};
        return v;
    }
};

template <>
struct EnumNames<Quillfen::Data::GunFiringType> {
    static const std::vector<std::pair<std::string, Quillfen::Data::GunFiringType>>& values() {
        using T = Quillfen::Data::GunFiringType;
        // "BlastPierce" is a value of its own; a document does not get it by combining "Blast" and
        // "Pierce".
        static const std::vector<std::pair<std::string, T>> v{{"Single", T::Single},   {"Pierce", T::Pierce},
                                                              {"Shotgun", T::Shotgun}, {"Missile", T::Missile},
                                                              {"Blast", T::Blast},     {"BlastPierce", T::BlastPierce}};
        return v;
    }
};

}  // namespace Engine
