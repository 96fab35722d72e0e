/*
 * Tells the kinds of shop item apart, with their numbers fixed explicitly.
 */
#pragma once

namespace Quillfen::Data {

enum class ShopItemKind { DiamondPack = 0, Package = 1, Pass = 2 };

}  // namespace Quillfen::Data
