// Text findings of the content check in stages/ and finale/ that their
// developers are mending now. The check's test fails on any finding not
// listed here, and on a listed one that no longer occurs: take an entry off
// when its text is mended. One entry per stage or scene, kind and text; the
// kinds are "cut", "under its progress bar" and "under a part".
#pragma once

#include <vector>

namespace desktop_test {

struct KnownTextFinding {
  const char* where;  // "stage 28", "final scene 6"
  const char* kind;
  const char* text;   // the label as it reads
};

inline const std::vector<KnownTextFinding>& knownTextFindings() {
  static const std::vector<KnownTextFinding> known = {
  };
  return known;
}

}  // namespace desktop_test
