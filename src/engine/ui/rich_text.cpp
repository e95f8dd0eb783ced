/*
 * Parser reads the markup once from left to right, keeping the open sizes, colours and links on
 * stacks and bold as a depth count. Tags change that state, and every run copies the style in
 * force when it is emitted. Text is added byte by byte and joined to the previous run while the
 * style is unchanged.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine::ui {

namespace {

struct Style {
  float size;
  Color color;
  bool bold;
  // A view into the parser's link stack, good only until that stack changes; Emit makes the run's
  // own copy.
  std::string_view link;
};

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},     {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
};

std::optional<float> ParseNumber(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "12px" and an empty value are both refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view Unquote(std::string_view text) {
  // Only a matching pair is stripped; a lone or mismatched quote stays part of the value.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

class Parser {
 public:
  Parser(float baseSize, const Color& baseColor) : base_{baseSize, baseColor, false, {}} {
    // The label's own size and colour sit at the bottom of the stacks and are never popped, so
    // back() is always valid.
    sizes_.push_back(baseSize);
    colors_.push_back(baseColor);
  }

  std::vector<TextRun> Run(std::string_view markup) {
    std::size_t i = 0;
    while (i < markup.size()) {
      char c = markup[i];
      if (c == '\n') {
        Emit(TextRun::Kind::LineBreak, "");
        ++i;
        continue;
      }
      if (c == '<') {
        std::size_t close = markup.find('>', i + 1);
        // If the tag is unclosed or unknown, only the '<' becomes text and scanning resumes right
        // after it. In "<x<b>" the "<x" is shown and the <b> still applies.
        if (close != std::string_view::npos && Tag(markup.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Splitting UTF-8 into bytes does no harm: '<' and line breaks cannot occur inside a
      // multi-byte character, so its bytes land in the same run.
      AppendText(std::string_view(&markup[i], 1));
      ++i;
    }
    // Moves the runs out, so a parser serves for one call.
    return std::move(runs_);
  }

 private:
  // True when the tag was understood (and applied); false leaves it to be shown as text.
  bool Tag(std::string_view tag) {
    if (tag == "b") {
      // A count lets bold nest: in "<b><b>x</b>y" the y is still bold.
      ++bold_;
      return true;
    }
    if (tag == "/b") {
      // A stray closing tag must not go below zero, or the next <b> would have no effect.
      bold_ = std::max(0, bold_ - 1);
      return true;
    }
    if (tag == "/size") {
      Pop(sizes_);
      return true;
    }
    if (tag == "/color") {
      Pop(colors_);
      return true;
    }
    if (tag == "/link") {
      // Links have no base entry, so this stack may become empty, meaning no link.
      if (!links_.empty()) links_.pop_back();
      return true;
    }
    if (tag.starts_with("link=")) {
      std::string_view id = Unquote(tag.substr(5));
      if (id.empty()) return false;
      links_.emplace_back(id);
      return true;
    }
    if (tag.starts_with("size=")) return SizeTag(Unquote(tag.substr(5)));
    if (tag.starts_with("color=")) {
      Color color = colors_.back();
      if (!ParseColor(Unquote(tag.substr(6)), color)) return false;
      colors_.push_back(color);
      return true;
    }
    if (tag.starts_with("sprite name=")) {
      std::string_view name = Unquote(tag.substr(12));
      if (name.empty()) return false;
      Emit(TextRun::Kind::Sprite, name);
      return true;
    }
    return false;
  }

  bool SizeTag(std::string_view value) {
    bool percent = value.ends_with('%');
    if (percent) value.remove_suffix(1);
    std::optional<float> number = ParseNumber(value);
    if (!number || *number < 0) return false;
    // A percentage ignores any enclosing size: with a base of 20, 50% inside <size=40> gives 10.
    sizes_.push_back(percent ? base_.size * *number / 100 : *number);
    return true;
  }

  template <class T>
  static void Pop(std::vector<T>& stack) {
    // Leaves the base entry in place, so a surplus closing tag is swallowed without effect.
    if (stack.size() > 1) stack.pop_back();
  }

  Style Current() const {
    return {sizes_.back(), colors_.back(), bold_ > 0, links_.empty() ? std::string_view() : links_.back()};
  }

  void AppendText(std::string_view text) {
    Style style = Current();
    if (!runs_.empty()) {
      TextRun& last = runs_.back();
      // Comparing styles rather than noting tags means "a<b></b>c" stays one run. A sprite or line
      // break in between always starts a new one.
      if (last.kind == TextRun::Kind::Text && last.size == style.size && last.color == style.color &&
          last.bold == style.bold && last.link == style.link) {
        last.text += text;
        return;
      }
    }
    Emit(TextRun::Kind::Text, text);
  }

  void Emit(TextRun::Kind kind, std::string_view text) {
    Style style = Current();
    runs_.push_back({kind, std::string(text), style.size, style.color, style.bold, std::string(style.link)});
  }

  Style base_;
  std::vector<float> sizes_;
  std::vector<Color> colors_;
  int bold_ = 0;
  std::vector<std::string> links_;
  std::vector<TextRun> runs_;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Names are tried first and must match exactly, including case. The colour is written only once
// everything has parsed, which Tag and other callers can rely on.
bool ParseColor(std::string_view text, Color& color) {
  for (const NamedColor& named : kNamedColors) {
    if (named.name == text) {
      color = named.color;
      return true;
    }
  }
  // This length check also guards front() against empty text.
  if (text.size() != 7 && text.size() != 9) return false;
  if (text.front() != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three channels and nine give four; without the fourth, alpha stays 1.
  // "#FF8000" yields 1, 128/255 and 0.
  for (std::size_t k = 0; k * 2 + 1 < text.size(); ++k) {
    int high = HexDigit(text[1 + k * 2]);
    int low = HexDigit(text[2 + k * 2]);
    if (high < 0 || low < 0) return false;
    channels[k] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::vector<TextRun> ParseRichText(std::string_view markup, float baseSize, const Color& baseColor) {
  return Parser(baseSize, baseColor).Run(markup);
}

}  // namespace engine::ui
