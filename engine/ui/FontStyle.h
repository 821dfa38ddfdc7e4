/*
 * Names the four font faces FontLibrary finds and hands out.
 */
#pragma once

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

}  // namespace engine
