// Labels: TrueType text and digit-atlas text.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {

// A TrueType label by font name ("Marker Felt", ...) and size in points. The font name is looked
// up in the font map of the assets (fonts/fontmap.txt). Without a box the content size is the
// measured size of the text on one line; with a box the text wraps at word boundaries inside the
// box, aligned as asked, and the content size is the box. Anchor [0.5, 0.5]. Colour [white].
class LabelTTF : public Node {
  public:
    static Ref<LabelTTF> create(const std::string& text, const std::string& fontName,
                                float fontSize);
    static Ref<LabelTTF> create(const std::string& text, const std::string& fontName,
                                float fontSize, Size box, TextAlign align);
    LabelTTF();
    const char* typeName() const override { return "Label"; }
    // Overwrites the text and measures it again.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& fontName() const { return fontName_; }
    float fontSize() const { return fontSize_; }
    Size box() const { return box_; }
    TextAlign alignment() const { return align_; }
    void draw(DrawList& out, const Transform& nodeToWorld) override;

  private:
    void measure();
    std::string text_, fontName_;
    float fontSize_ = 0;
    Size box_;
    TextAlign align_ = TextAlign::Center;
};

// Text drawn from an image of fixed-size cells: the character c shows cell (c - startChar),
// counted left to right, top to bottom. Content size: (length x cell width, cell height).
// Anchor [0, 0].
class LabelAtlas : public Node {
  public:
    static Ref<LabelAtlas> create(const std::string& text, const std::string& charMapFile,
                                  int cellWidth, int cellHeight, char startChar);
    LabelAtlas();
    const char* typeName() const override { return "DigitLabel"; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_.get(); }
    void draw(DrawList& out, const Transform& nodeToWorld) override;

  private:
    std::string text_;
    Ref<Texture> texture_;
    int cellW_ = 0, cellH_ = 0;
    char start_ = '0';
};

}  // namespace eng
