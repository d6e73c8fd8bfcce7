// Prints the plot's key table as the documents show it: "markdown", the README's Keyboard table;
// "roff", the manual page's list of the keys in the plot. key_docs.sh compares them with the
// documents and writes them in.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/plot_keys.h"

namespace {

const char* SoundWords(KeySound sound) {
  switch (sound) {
    case KeySound::kTone:
      return "a tone";
    case KeySound::kSweep:
      return "the sweep";
    case KeySound::kNone:
      break;
  }
  return "";
}

void PrintMarkdown() {
  std::puts("| Key, in the plot | What it does | Sound |");
  std::puts("|---|---|---|");
  for (const PlotKey& key : PlotKeys()) {
    std::printf("| %s | %s | %s |\n", key.names, key.does.c_str(), SoundWords(key.sound));
  }
}

// Markdown's `code` in codeFont ("": as the text around it); minus signs escaped.
std::string Roff(const char* markdown, const char* codeFont) {
  std::string out;
  bool inCode = false;
  for (const char* c = markdown; *c != '\0'; ++c) {
    if (*c == '`') {
      if (*codeFont != '\0') out += inCode ? "\\fP" : codeFont;
      inCode = !inCode;
    } else if (*c == '-') {
      out += "\\-";
    } else {
      out += *c;
    }
  }
  return out;
}

// A phrase as a sentence of its own line: capital first letter, full stop.
std::string Sentence(const char* phrase) {
  std::string text = Roff(phrase, "\\fI");
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + ".";
}

// Text as lines of at most 80 bytes, broken between words; none starts as a request would.
std::string Wrapped(const std::string& text) {
  std::string out;
  std::size_t lineStart = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > 80) {
      out += '\n';
      lineStart = out.size();
    } else if (out.size() > lineStart) {
      out += ' ';
    }
    if (out.size() == lineStart && (word[0] == '.' || word[0] == '\'')) out += "\\&";
    out += word;
    start = end + 1;
  }
  return out;
}

void PrintRoff() {
  for (const PlotKey& key : PlotKeys()) {
    std::puts(".TP");
    std::printf(".B \"%s\"\n", Roff(key.names, "").c_str());
    std::puts(Wrapped(Sentence(key.does.c_str())).c_str());
    if (key.sound == KeySound::kTone) std::puts("Plays a tone.");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "markdown") == 0) {
    PrintMarkdown();
  } else if (argc == 2 && std::strcmp(argv[1], "roff") == 0) {
    PrintRoff();
  } else {
    std::fputs("usage: key_docs markdown|roff\n", stderr);
    return 2;
  }
  return 0;
}
