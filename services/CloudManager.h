#pragma once
// The cloud save: all three slots copied to the games service's saved game "CorvaneSav" as one record
// (services/CloudRecord.h), and loaded back. A save or a load is one chain of the service's answers started
// from the menu; the menu hears the outcome through OnCloudSaveState and OnCloudLoadState and shows its
// progress panel through OnLoadingProgress. Made on first use; it holds no scene object, so it outlives
// every scene.
#include <string>

#include "platform/services/SavedGames.h"
#include "ports/CloudSavePort.h"

namespace corvane {

class CloudManager : public CloudSavePort {
public:
    static constexpr const char* kSavedGameName = "CorvaneSav";

    static CloudManager& Instance();

    void SaveToCloud() override;
    void LoadFromCloud() override { LoadFromCloud(false); }
    // With true the chosen game is written instead (the menu always asks for a load).
    void LoadFromCloud(bool forSave);

    void SavedGameSelected(cv::ServiceStatus status, const cv::SavedGameMetadata& game);
    void SavedGameOpened(cv::ServiceStatus status, const cv::SavedGameMetadata& game);
    void SavedGameWritten(cv::ServiceStatus status, const cv::SavedGameMetadata& game);
    void SavedGameLoaded(cv::ServiceStatus status, const cv::Bytes& data);
    void ProcessCloudData(const cv::Bytes& data);

    static cv::Bytes ToBytes();
    // Checks the whole record before it writes a key; the menu hears whether it loaded.
    bool LoadFromBytes(const cv::Bytes& data);
    // The whole screen as PNG into the cover picture; empty when it cannot be read.
    void CaptureScreenshot();
    // The played time a commit carries: the slots' play times added up, so the service's "longest play
    // time" rule keeps the copy with more progress.
    static int64_t PlayedTimeMs();

    bool IsLoadForSave() const { return bLoadForSave; }

private:
    CloudManager() = default;
    void Report(bool save, bool success);

    bool bLoadForSave = false;
    cv::Bytes mScreenImage;
};

} // namespace corvane
