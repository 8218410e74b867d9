#pragma once
// Where the game's own assets are, found from the executable's folder (SDL_GetBasePath)
// so a copied or installed game runs from anywhere:
//   <exe dir>/<HORDA_INSTALLED_ASSETS>  -- an installed game (bin/ -> share/horda/assets)
//   <exe dir>/assets                    -- a game folder copied as a whole
// each only when it holds the scene list. A development build finds neither and uses the
// source tree's assets, then the build's generated ones (sounds).
#include <string>
#include <vector>

namespace horda {

std::vector<std::string> game_asset_dirs();

}  // namespace horda
