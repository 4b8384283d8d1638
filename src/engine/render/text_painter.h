#pragma once

namespace Engine {

class Label;
class Painter;
struct RichText;

/// Draws a label's shadow, outline, letters and pictures, in that order.
void PaintText(Painter& painter, const Label& label, const RichText& text);

}  // namespace Engine
