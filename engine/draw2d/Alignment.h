#pragma once
// Where a text sits in its box.
namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

}  // namespace engine
