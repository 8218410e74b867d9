#pragma once
// The one check for asset names that come from level data, scripts or the command line
// (scenes, templates, sounds, animations, textures): they must stay inside the asset
// folders. A name is one or more parts separated by '/' (when `folders` is true), each
// of letters, digits and _ - . @ ( ) or spaces, at most 128 characters, never empty,
// "." or "..": no absolute paths, no backslashes, no way up.
#include <string>

namespace horda {

bool valid_asset_name(const std::string& name, bool folders = false);

}  // namespace horda
