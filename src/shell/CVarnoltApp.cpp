#include "shell/CVarnoltApp.h"

#include "shell/CMainFrame.h"
#include "shell/ClipboardActions.h"
#include "shell/CVarnoltView.h"

namespace varnolt {

CVarnoltApp::CVarnoltApp(ShellOptions options, DeviceLibraries libraries)
    : options_(std::move(options)),
      platform_(options_.directory, options_.windowed),
      services_(std::move(libraries))
{
}

CVarnoltApp::~CVarnoltApp()
{
    // The view goes before the platform and the services it uses. Its last focus loss closes the
    // services; the platform no longer reaches the window that is going away.
    platform_.attach(nullptr);
    frame_.reset();
}

bool CVarnoltApp::initInstance()
{
    auto* view = new CVarnoltView(platform_, options_.directory, services_);
    frame_ = std::make_unique<CMainFrame>(view);
    platform_.attach(frame_.get());
    new ClipboardActions(*frame_, platform_);  // a child of the frame
    view->create();
    view->initialUpdate();
    view->setFocus();
    frame_->show();
    return true;
}

}  // namespace varnolt
