#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace kits {

// Replaces `path` with `contents` so that a reader sees either the old file or the whole new one, even after a
// crash: a temporary file beside it is written, flushed to disk and renamed over it. The file gets `permissions`
// from its creation on, so a secret is never readable by others, not even for a moment.
std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                    std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                         std::filesystem::perms::owner_write);

}  // namespace kits
