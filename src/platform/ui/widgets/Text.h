#pragma once
// A graphic that shows a string in one font size and alignment. With rich text on, markup such as
// <b> or <color=...> is part of the string for the renderer to interpret; the model keeps the
// string as set.
#include <string>

#include "platform/ui/widgets/Graphic.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { color = Engine::Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  // Below 1 is reported and the old size kept.
  int FontSize() const { return fontSize; }
  void SetFontSize(int value);
  TextAnchor Alignment() const { return alignment; }
  void SetAlignment(TextAnchor value) { alignment = value; }
  bool RichText() const { return richText; }
  void SetRichText(bool value) { richText = value; }
  // With best fit on, the renderer sizes the text to its rectangle, up to the maximum size.
  bool ResizeTextForBestFit() const { return resizeTextForBestFit; }
  void SetResizeTextForBestFit(bool value) { resizeTextForBestFit = value; }
  int ResizeTextMaxSize() const { return resizeTextMaxSize; }
  void SetResizeTextMaxSize(int value) { resizeTextMaxSize = value; }

 protected:
  void Awake() override;

  friend void Reflect(TypeBuilder<Text>& t);

 private:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMaxSize = 40;
};

}  // namespace Engine
