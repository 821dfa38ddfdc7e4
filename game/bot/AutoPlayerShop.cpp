/*
 * Buys at most one gun skin per call, paid in coins, and reports it to the log and to the caller's
 * print function. SkinPurchase does the choosing and the buying; when the game manager or the
 * config manager is absent, nothing is bought.
 */
#include "game/bot/AutoPlayerShop.h"

#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/cosmetics/SkinPurchase.h"
#include "game/data/ConfigManager.h"

namespace game {

std::optional<GunSkin> AutoPlayerShop::BuyAfterWin(const std::function<void(const std::string&)>& print) {
    GameManager* gm = GameManager::Instance();
    const ConfigManager* cfg = ConfigManager::Instance();
    if (!gm || !cfg) return std::nullopt;
    const std::optional<GunSkinConfig> cheapest =
        SkinPurchase::CheapestCoinSkin(gm->data.user, cfg->gameCfg.gunSkinConfigGroup);
    // Money equal to the price is enough: 500 coins buy a skin at 500, 499 do not.
    if (!cheapest || gm->data.user.money < cheapest->price) return std::nullopt;
    if (!SkinPurchase::BuyWithCoins(*gm, *cheapest)) return std::nullopt;
    // Built after the purchase, so that the money shown is the balance it left.
    const std::string line = "bought=" + std::string(engine::EnumName(cheapest->id)) +
                             " price=" + std::to_string(cheapest->price) +
                             " money=" + std::to_string(gm->data.user.money);
    engine::Log::Info("[AutoPlayer] " + line);
    if (print) print(line);
    return cheapest->id;
}

}  // namespace game
