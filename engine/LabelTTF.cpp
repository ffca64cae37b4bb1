/*
 * Keeps a text with its font, box and alignment, and hands it to the draw list as a single text
 * command, without placing glyphs itself. Every change of text goes through setString, which
 * measures again so that the content size, and with it the anchor offset, fits the new text.
 */
#include "engine/Label.h"
#include "engine/Platform.h"

namespace eng {

Ref<LabelTTF> LabelTTF::create(const std::string& text, const std::string& fontName,
                               float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlign::Center);
}

Ref<LabelTTF> LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                               Size box, TextAlign align) {
    Ref<LabelTTF> label = makeRef<LabelTTF>();
    if (!label->init()) return nullptr;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->box_ = box;
    label->align_ = align;
    // Must follow the font and box, which measure reads.
    label->setString(text);
    return label;
}

LabelTTF::LabelTTF() {
    anchor_ = {0.5f, 0.5f};
}

void LabelTTF::setString(const std::string& text) {
    text_ = text;
    measure();
}

void LabelTTF::measure() {
    // One positive side is enough for the box to become the content size, whatever the text's own
    // extent.
    if (box_.width > 0 || box_.height > 0)
        contentSize_ = box_;
    else
        contentSize_ = metrics().measureText(fontName_, fontSize_, text_);
}

void LabelTTF::draw(DrawList& out, const Transform& nodeToWorld) {
    if (text_.empty()) return;
    DrawCommand cmd = contentQuad(DrawCommand::Kind::Text, nodeToWorld);
    cmd.text = text_;
    cmd.fontName = fontName_;
    cmd.fontSize = fontSize_;
    cmd.box = box_;
    cmd.align = align_;
    out.commands.push_back(std::move(cmd));
}

}  // namespace eng
