#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"

void LogoutService::logout() {
    dp.kc->removeAuthTokens();
    dp.ud->clearAll();
    // Ending the sessions also drops the answers still in flight, which would bring the old customer's data back.
    dp.cartService->endSession();
    dp.favoritesService->endSession();
    dp.accountService->reset();
}
