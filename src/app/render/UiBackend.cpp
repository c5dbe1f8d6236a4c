#include "app/render/UiBackend.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/render/FontAtlas.h"
#include "app/render/GlApi.h"
#include "app/window/Window.h"
#include "platform/BellhopError.h"

namespace bellhop::app {

namespace {

// The UI's shaders in the language of the context the window made.
#if defined(__EMSCRIPTEN__)
constexpr const char* kGlslVersion = "#version 300 es";
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif

}  // namespace

UiBackend::UiBackend(Window& window, FontAtlas& fonts) : _fonts(&fonts), _painter(fonts) {
    if (!fonts.IsBuilt()) {
        throw platform::BellhopError("the UI needs a built font atlas");
    }
    _context = ImGui::CreateContext(fonts.Atlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    _sdlBackend = ImGui_ImplSDL2_InitForOpenGL(window.NativeWindow(), window.GlContext());
    _glBackend = _sdlBackend && ImGui_ImplOpenGL3_Init(kGlslVersion);
    if (!_glBackend) {
        if (_sdlBackend) {
            ImGui_ImplSDL2_Shutdown();
        }
        ImGui::DestroyContext(_context);
        throw platform::BellhopError("the UI cannot start on this window");
    }
    // Shaders and the font texture are made now, not on the first frame.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    UploadFontTexture();
    ReleaseFontPixels();
}

UiBackend::~UiBackend() {
    if (_inFrame) {
        ImGui::EndFrame();
    }
    DeleteFontTexture();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_context);
}

void UiBackend::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

bool UiBackend::WantsPointer() const {
    return ImGui::GetIO().WantCaptureMouse;
}

bool UiBackend::WantsKeyboard() const {
    return ImGui::GetIO().WantCaptureKeyboard;
}

void UiBackend::UploadFontsIfRebuilt() {
    if (_uploadedGeneration == _fonts->Generation()) {
        return;
    }
    UploadFontTexture();
    ReleaseFontPixels();
}

void UiBackend::UploadFontTexture() {
    // The backend's own upload is four bytes a pixel, white with the glyph's
    // coverage as alpha. On the desktop the atlas goes up as one byte a pixel
    // that the texture unit reads as that same white and alpha, a quarter of
    // the memory (a software driver keeps textures in main memory). WebGL has
    // no swizzle, so the browser keeps the backend's upload.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
#if defined(__EMSCRIPTEN__)
    ImGui_ImplOpenGL3_CreateFontsTexture();
#else
    DeleteFontTexture();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    _fonts->Atlas()->GetTexDataAsAlpha8(&pixels, &width, &height);
    GLint lastTexture = 0;
    GLint lastAlignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    _fonts->Atlas()->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_fontTexture)));
#endif
}

void UiBackend::DeleteFontTexture() {
    if (_fontTexture != 0) {
        glDeleteTextures(1, &_fontTexture);
        _fontTexture = 0;
    }
}

void UiBackend::ReleaseFontPixels() {
    // The glyphs live on in the atlas for drawing and measuring; the pixels
    // are on the GPU now.
    _fonts->Atlas()->ClearTexData();
    _uploadedGeneration = _fonts->Generation();
}

void UiBackend::BeginFrame() {
    if (_inFrame) {
        throw platform::BellhopError("UI frame begun twice");
    }
    UploadFontsIfRebuilt();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _inFrame = true;
    _painter.Begin(ImGui::GetBackgroundDrawList());
}

void UiBackend::EndFrame() {
    if (!_inFrame) {
        throw platform::BellhopError("UI frame ended without being begun");
    }
    _painter.End();
    _inFrame = false;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace bellhop::app
