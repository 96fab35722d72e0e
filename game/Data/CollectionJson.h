#pragma once
#include <nlohmann/json.hpp>

namespace Quillfen::Data::CollectionJson {

// Readers for the collection records. A save is outside input: a missing key or a value of the
// wrong type reads as the field's default, and numbers are clamped into the field's range
// before converting, so no text can make a read misbehave.
int ReadInt(const nlohmann::ordered_json& object, const char* key, int fallback);
bool ReadBool(const nlohmann::ordered_json& object, const char* key, bool fallback);
// The array under key, or null when the key is missing or not an array.
const nlohmann::ordered_json* FindArray(const nlohmann::ordered_json& object, const char* key);
// A JSON integer or float as int, clamped; fallback for anything else.
int ToInt(const nlohmann::ordered_json& value, int fallback);

}  // namespace Quillfen::Data::CollectionJson
