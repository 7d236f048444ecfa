#pragma once
// File names on the wire. A name travels in an address as the percent-encoded bytes of its
// UTF-8 form (letters, digits and "-._~" stay as they are), the form browsers and web servers
// use and the one file names have on disk here; a server decodes each path segment before it
// looks for the file, and a client compares the decoded name with what a signature names.
#include <optional>
#include <string>
#include <string_view>

namespace jdx {

std::string EncodePathSegment(std::string_view name);

// The name a path segment stands for; nullopt when it is no plain name once decoded: empty,
// "." or "..", a broken escape, or a slash, backslash or NUL byte in it.
std::optional<std::string> DecodePathSegment(std::string_view segment);

// The decoded last path segment of an address (query and fragment dropped); empty when it is
// no plain name.
std::string FileNameOfUrl(std::string_view url);

} // namespace jdx
