/*
 * Replaces the device bridges in tests with fakes that record requests in public members instead
 * of acting on them. A RecordingDevice builds the four fakes, hands their ownership to the
 * managers and keeps plain pointers, through which a test reads what was asked for. The bridges
 * are set through static calls, so only one RecordingDevice should live at a time. An album save
 * is answered within the call itself, while permission requests wait until the test calls
 * answerAll.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "kit/device/Analytics.h"
#include "kit/device/QVXInternalLibManager.h"
#include "kit/device/QVXMoreGameManager.h"
#include "kit/device/RuntimePermissionManager.h"

namespace kittest {

// Fakes of the device bridges that note every request, for tests of code that uses the device.

class RecordingInternalLib : public InternalLibBridge {
public:
    struct Mail {
        std::string subject, body, filePath;
    };
    // Keeps its own reference: a test may look at the picture after the caller let go of it.
    struct AlbumSave {
        eng::RefPtr<eng::Image> image;
        std::string title;
    };

    void rateUs() override { ++rateRequests; }
    void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                             const std::string& filePath) override {
        mails.push_back({subject, body, filePath});
    }
    void saveToAlbum(eng::Image* image, const std::function<void(bool)>& callback,
                     const std::string& title) override {
        // Recorded before the callback runs, so a callback that looks at albumSaves already finds
        // its own entry.
        albumSaves.push_back({image, title});
        if (callback) callback(albumSaveSucceeds);
    }
    void popAlertDialog(const std::string& text) override { alerts.push_back(text); }

    int rateRequests = 0;
    std::vector<Mail> mails;
    std::vector<AlbumSave> albumSaves;
    std::vector<std::string> alerts;
    // Read at the moment of the save, so a test that wants a failure must clear it beforehand. The
    // request is recorded either way.
    bool albumSaveSucceeds = true;
};

// Keeps the requests unanswered until the test answers them.
class RecordingPermissions : public PermissionBridge {
public:
    struct Request {
        int code;
        int mask;
        Answer answer;
    };

    void request(int requestCode, int permissionMask, const Answer& answer) override {
        requests.push_back({requestCode, permissionMask, answer});
    }
    void answerAll(bool granted) {
        // The list is swapped out first because an answer may ask for another permission, and
        // appending to the vector being walked could invalidate the loop. Such a new request waits
        // for the next answerAll, and none is answered twice.
        std::vector<Request> open;
        open.swap(requests);
        for (const Request& r : open) r.answer(r.code, granted);
    }

    std::vector<Request> requests;
};

class RecordingMoreGames : public MoreGameBridge {
public:
    void show(int animationType, const std::map<std::string, std::string>* params) override {
        // Notes only whether params was given; the contents of the map are not kept.
        shown.push_back({animationType, params != nullptr});
    }
    struct Show {
        int animationType;
        bool withParams;
    };
    std::vector<Show> shown;
};

class RecordingAnalytics : public AnalyticsBridge {
public:
    void sendScreenEvent(const std::string& screenName) override { screens.push_back(screenName); }
    void endSession() override { ++sessionEnds; }

    std::vector<std::string> screens;
    int sessionEnds = 0;
};

// Installs all four fakes while it lives; the desktop forms come back afterwards.
class RecordingDevice {
public:
    RecordingDevice() {
        auto lib = std::make_unique<RecordingInternalLib>();
        auto permissions = std::make_unique<RecordingPermissions>();
        auto moreGames = std::make_unique<RecordingMoreGames>();
        auto analytics = std::make_unique<RecordingAnalytics>();
        // The plain pointers must be taken before the moves below, which leave the locals empty.
        internalLib = lib.get();
        // Here and in the next two lines the local hides the member of the same name, hence
        // this->.
        this->permissions = permissions.get();
        this->moreGames = moreGames.get();
        this->analytics = analytics.get();
        QVXInternalLibManager::setBridge(std::move(lib));
        RuntimePermissionManager::setBridge(std::move(permissions));
        QVXMoreGameManager::setBridge(std::move(moreGames));
        Analytics::setBridge(std::move(analytics));
    }
    ~RecordingDevice() {
        // The managers let go of the fakes here, so pointers copied out of this object must not be
        // used once it is gone.
        QVXInternalLibManager::setBridge(nullptr);
        RuntimePermissionManager::setBridge(nullptr);
        QVXMoreGameManager::setBridge(nullptr);
        Analytics::setBridge(nullptr);
    }
    // The destructor of a copy would take the bridges away while the first object still relies on
    // them.
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    RecordingInternalLib* internalLib;
    RecordingPermissions* permissions;
    RecordingMoreGames* moreGames;
    RecordingAnalytics* analytics;
};

}  // namespace kittest
