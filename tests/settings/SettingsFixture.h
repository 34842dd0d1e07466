#pragma once

#include "dialogs/DialogFixture.h"
#include "game/host/DesktopHost.h"
#include "game/host/HostRuntime.h"

namespace settings_test {

// The dialog fixture with a desktop host installed, so the calls the dialogs make to the
// host can be counted.
class SettingsTest : public dialogs_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        HostRuntime::set(&desktop_);
        GameState::_isLevelScene = true;
    }
    void TearDown() override {
        HostRuntime::set(nullptr);
        GameState::_isLevelScene = true;
        DialogTest::TearDown();
    }

    int hostCalls(std::string_view method) const {
        return static_cast<int>(desktop_.callsOf(method).size());
    }

    // The dialogs of the scene, topmost last, that are not leaving.
    template <class T>
    T* shownDialog() {
        for (engine::Node* child : scene()->getChildren()) {
            auto* dialog = dynamic_cast<T*>(child);
            if (dialog && !dialog->isClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }

    static GameData* data() { return GameData::getInstance(); }

private:
    DesktopHost desktop_;
};

}  // namespace settings_test
