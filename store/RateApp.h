#pragma once
// The rate prompt. After a bonus game has paid, the game sometimes asks the player to rate it: first with its
// own five-star form, and only after four or five stars with a second form that sends the player to the
// store page of the game. A player who went to the store is never asked again; one who declined or gave
// fewer stars may be asked again in a later run, at most once a run.
#include <string>

#include "engine/Component.h"

class Button;
class GameObject;
class Image;

class RateApp : public Component {
public:
    COMPONENT(RateApp)

    static RateApp* instance;
    // The prompt has been offered in this run.
    static inline bool isShow = false;

    int rateStarNum = 0;
    GameObject* localRateForm = nullptr;
    GameObject* rateStars = nullptr;  // five star buttons with images, in order
    Button* submitButton = nullptr;
    Button* noThanks = nullptr;
    GameObject* subForm = nullptr;
    Button* rateInGooglePlayButton = nullptr;
    Button* declineButton = nullptr;

    // Where the game was installed from decides which store page opens.
    enum class Storefront { Desktop, GooglePlay, Amazon, AppStore };
    static inline Storefront installedFrom = Storefront::Desktop;
    // The store pages (settings). The Amazon page takes the application's identifier for "{id}".
    static inline std::string googlePlayPage = "https://play.google.com/store/apps/details?id=com.reelwright.slots";
    static inline std::string amazonPageTemplate = "amzn://apps/android?p={id}";
    static inline std::string applicationId = "com.reelwright.slots";
    static inline std::string appStoreReviewPage = "itms-apps://itunes.apple.com/app/id0000000000?action=write-review";
    static inline std::string desktopPage = "https://reelwright.example/rate";
    // The page the rate button opens, by storefront.
    static std::string StorePage();

    static constexpr const char* kIsRatedKey = "IsRated";
    static constexpr int kStars = 5;
    static constexpr int kStoreFormFrom = 4;  // stars from which the store form follows
    bool IsRated() const;
    void SetIsRated(bool rated);

    void OpenLocalRateForm();
    void RateStarsNum(int num);
    void ConfirmLocalRate();
    void RateAppInGooglePlay();
    void CloseLocalRateForm();
    void OpenGooglePlayRateForm();
    void CloseGooglePlayRateForm();
    bool IsOpen() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Hide();
    std::vector<Button*> Stars() const;
};
