// Placeholder translation unit so the app library exists before the front end does.
namespace bellhop::app {
const char* AppName() { return "bellhop"; }
}  // namespace bellhop::app
