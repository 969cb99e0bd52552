/*
 * Sets up the services the later scenes rely on, then leaves for the next scene. Start does it in
 * one pass without waiting for the consent answer, which ConsentCompleted handles on its own
 * whenever it comes.
 */
#include "frontend/BootManager.h"

#include "frontend/AdUnits.h"
#include "frontend/ConsentCompleted.h"
#include "frontend/Edition.h"
#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/services/DeviceIdentifier.h"
#include "platform/services/Services.h"

namespace corvane {

CV_DESCRIBE(BootManager) { t.Field("nextScene", &BootManager::nextScene); }

std::string BootManager::UserName() {
    return cv::Services::GetStringEncryptor().Encrypt(cv::DeviceIdentifier::Get());
}

void BootManager::Start() {
    EncryptedPlayerPrefs::InitKeys();
    const std::string userName = UserName();

    cv::Consent& consent = cv::Services::GetConsent();
    // In another edition the banner unit handed over is empty, yet the handler is still registered
    // and the dialog still asked for.
    consent.Initialize(Edition::AdServicesStarted() ? AdUnits::FromSettings().banner : std::string(), 0);
    // The handler first: a consent the service already knows may be answered inside ShowIfNeeded.
    consent.SetCompletedHandler(
        [](cv::ConsentResult, const std::string& detail) { ConsentCompleted(detail); });
    consent.ShowIfNeeded();

    cv::Offerwall& offerwall = cv::Services::GetOfferwall();
    offerwall.Initialize();
    offerwall.SetUserName(userName);

    SoundManager::Instance()->LoadSounds();
    cv::SceneManager::LoadScene(nextScene);
}

} // namespace corvane
