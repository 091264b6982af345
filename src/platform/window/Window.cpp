/*
 * Opens an SDL window or an offscreen surface with an OpenGL context, and turns SDL's events into
 * the game's own. Open builds the Window in stages and the destructor undoes the stages that were
 * reached, so a failure midway just drops the object. On screen the size is read back from SDL;
 * offscreen it is the size asked for, held by a framebuffer object. Either way it ends in
 * Display::SetSize. The GL calls act on the context that Open leaves current on its thread.
 */
#include "platform/window/Window.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>
#include <fmt/format.h>

#include "platform/ui/layout/Display.h"
#include "platform/window/SdlLibrary.h"

namespace Engine {

// A null or zero member means "not made", and the destructor frees by that.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Offscreen target.
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depth = 0;
};

namespace {

// Set by the first window that opens; every later call comes from a window that exists.
const SdlLibrary* sdl = nullptr;

// The GL driver stays loaded until the process ends: a second window does not load it again, and
// leak reports at exit can still name the driver's own libraries. Every library with thread-local
// storage stays too (the GL dispatch, the shader compiler): one unloaded while the process lives
// leaves a dangling thread-local block that the leak check at exit would walk into.
void PinDriver() {
  // Paths are gathered first and opened after the walk, so dlopen is not called while the loader's
  // list is being walked.
  std::vector<std::string> driver;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        // The main program reports an empty name and has nothing to pin. Answering 0 goes on to
        // the next library; any other value would end the walk.
        if (path.empty()) return 0;
        bool threadLocal = false;
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) threadLocal |= info->dlpi_phdr[i].p_type == PT_TLS;
        if (threadLocal || path.find("/dri/") != std::string::npos || path.find("mesa") != std::string::npos ||
            path.find("gallium") != std::string::npos)
          static_cast<std::vector<std::string>*>(data)->push_back(path);
        return 0;
      },
      &driver);
  // RTLD_NOLOAD finds only what is already loaded and RTLD_NODELETE marks it to stay. The dlclose
  // gives back the reference taken here; the mark remains.
  for (const std::string& path : driver)
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
}

KeyCode ToKeyCode(SDL_Keycode code) {
  // Letters, digits and the ASCII control keys share their character codes.
  if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9) || code == SDLK_SPACE ||
      code == SDLK_ESCAPE || code == SDLK_RETURN || code == SDLK_TAB || code == SDLK_BACKSPACE || code == SDLK_DELETE)
    return static_cast<KeyCode>(code);
  // SDLK_F5 lies 4 past SDLK_F1 and so becomes F1 + 4, which needs the twelve keys to be
  // consecutive in KeyCode as well.
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_KP_ENTER: return KeyCode::Return;
    default: return KeyCode::None;
  }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (options.width < 1 || options.height < 1) {
    error = fmt::format("window size {}x{} is unusable", options.width, options.height);
    return nullptr;
  }
  sdl = LoadSdl(error);
  if (!sdl) return nullptr;
  // Refusals down to the failed init return before a Window exists, so no destructor runs to quit
  // a subsystem this call did not start.
  if (sdl->SDL_WasInit(SDL_INIT_VIDEO)) {
    error = "a window is already open";
    return nullptr;
  }
  // SDL picks its video driver while the subsystem starts, so the hint has to come before
  // SDL_InitSubSystem.
  if (options.offscreen) sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  else sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = fmt::format("no video{}: {}", options.offscreen ? " (offscreen)" : "", sdl->SDL_GetError());
    return nullptr;
  }
  // These requests shape the window's pixel format as well as the context, so they must precede
  // SDL_CreateWindow.
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  sdl->SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl->SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  std::unique_ptr<Window> self(new Window());
  // The destructor does nothing without impl, so it is set before the first step that can fail;
  // otherwise the subsystem would stay started.
  self->impl = std::make_unique<Impl>();
  self->offscreen = options.offscreen;
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  else flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The offscreen driver's surface only has to hold a context: frames go to a framebuffer object.
  const int surfaceWidth = options.offscreen ? 16 : options.width;
  const int surfaceHeight = options.offscreen ? 16 : options.height;
  self->impl->window = sdl->SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        surfaceWidth, surfaceHeight, flags);
  if (!self->impl->window) {
    error = fmt::format("cannot open a window: {}", sdl->SDL_GetError());
    return nullptr;  // the destructor quits the video subsystem
  }
  self->impl->context = sdl->SDL_GL_CreateContext(self->impl->window);
  if (!self->impl->context) {
    error = fmt::format("cannot make an OpenGL 3.3 core context: {}", sdl->SDL_GetError());
    return nullptr;
  }
  // Creating the context has loaded the driver's libraries by now; called earlier, the walk would
  // miss them.
  PinDriver();
  // Needs the current context. Only an interval the driver accepts (answer 0) counts, so Vsynced()
  // tells what was granted, not what was asked.
  self->vsynced = options.vsync && !options.offscreen && sdl->SDL_GL_SetSwapInterval(1) == 0;
  if (!self->vsynced) sdl->SDL_GL_SetSwapInterval(0);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  self->glDescription = fmt::format("OpenGL {} on {}", version ? version : "?", renderer ? renderer : "?");
  if (options.offscreen) {
    self->width = options.width;
    self->height = options.height;
    self->SetSize(options.width, options.height);
  } else {
    // The size granted can differ from the one asked for: 1280x720 on a display of scale 2 can
    // give a drawable of 2560x1440.
    self->RefreshSize();
  }
  return self;
}

// Frees in reverse order of making: the GL objects while their context still exists, then the
// context, its window and last the subsystem.
Window::~Window() {
  if (!impl) return;
  if (impl->context) {
    if (impl->framebuffer) glDeleteFramebuffers(1, &impl->framebuffer);
    if (impl->color) glDeleteRenderbuffers(1, &impl->color);
    if (impl->depth) glDeleteRenderbuffers(1, &impl->depth);
    sdl->SDL_GL_DeleteContext(impl->context);
  }
  if (impl->window) sdl->SDL_DestroyWindow(impl->window);
  sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The drawable size is in pixels, whereas SDL_GetWindowSize counts window points; PollEvents uses
// the two to scale the mouse.
void Window::RefreshSize() {
  int w = 0, h = 0;
  sdl->SDL_GL_GetDrawableSize(impl->window, &w, &h);
  if (w < 1 || h < 1) return;  // minimised: keep laying out at the last size
  width = w;
  height = h;
  Display::SetSize(w, h);
}

void Window::SetSize(int w, int h) {
  if (w < 1 || h < 1) return;
  if (!offscreen) {
    // The system may not grant this size, so the one read back is what counts; a change that
    // arrives later comes through PollEvents.
    sdl->SDL_SetWindowSize(impl->window, w, h);
    RefreshSize();
    return;
  }
  // The names are made once and kept, so FramebufferId() stays the same across resizes.
  if (!impl->framebuffer) {
    glGenFramebuffers(1, &impl->framebuffer);
    glGenRenderbuffers(1, &impl->color);
    glGenRenderbuffers(1, &impl->depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, impl->color);
  // New storage replaces the old and its picture is lost, so a frame must be read back before a
  // resize.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, impl->depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  // The binding is left in place: drawing after an offscreen SetSize goes to this target.
  glBindFramebuffer(GL_FRAMEBUFFER, impl->framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl->color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, impl->depth);
  width = w;
  height = h;
  Display::SetSize(w, h);
}

// On screen the id stays 0, which GL takes as the window's own framebuffer, so one call serves
// both modes.
void Window::BindFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, impl->framebuffer); }

unsigned Window::FramebufferId() const { return impl->framebuffer; }

void Window::Swap() {
  // Offscreen there is nothing to exchange. The flush hands the queued commands to the driver
  // without waiting for them to finish.
  if (offscreen) glFlush();
  else sdl->SDL_GL_SwapWindow(impl->window);
}

void Window::SetCursorLocked(bool locked) {
  if (locked == cursorLocked) return;
  // Recorded offscreen too, so CursorLocked() answers alike in both modes.
  cursorLocked = locked;
  if (!offscreen) sdl->SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void Window::SetCursorVisible(bool visible) {
  if (visible == cursorVisible) return;
  cursorVisible = visible;
  if (!offscreen) sdl->SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Drains SDL's queue in order, calling the handler from inside the loop. Events the game has no
// use for leave by `continue` and never reach it.
void Window::PollEvents(const std::function<void(const WindowEvent&)>& handler) {
  SDL_Event e;
  while (sdl->SDL_PollEvent(&e)) {
    WindowEvent out;
    switch (e.type) {
      case SDL_QUIT: out.kind = WindowEvent::Kind::Quit; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // The size offscreen is the one SetSize chose; the small surface behind it must not
          // overwrite it.
          if (offscreen) continue;
          // Runs before the event is filled, so the handler gets pixels, or the last usable size
          // while minimised.
          RefreshSize();
          out.kind = WindowEvent::Kind::Resized;
          out.width = width;
          out.height = height;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          out.kind = WindowEvent::Kind::FocusLost;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          out.kind = WindowEvent::Kind::FocusGained;
        } else {
          continue;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
        // The symbol follows the keyboard layout, not the key's place: the key left of S gives A
        // on QWERTY but Q on AZERTY.
        out.key = ToKeyCode(e.key.keysym.sym);
        out.repeat = e.key.repeat != 0;
        break;
      case SDL_MOUSEMOTION: {
        // Window points to drawable pixels (they differ on high-density screens), y flipped.
        int ww = 0, wh = 0;
        sdl->SDL_GetWindowSize(impl->window, &ww, &wh);
        // A window size of 0 falls back to scale 1 rather than divide by zero.
        const float sx = ww > 0 ? static_cast<float>(width) / ww : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(height) / wh : 1.0f;
        out.kind = WindowEvent::Kind::MouseMotion;
        // An 800x600 window with a 1600x1200 drawable has scale 2, so the pointer at (100, 50)
        // becomes (200, 1199 - 100) = (200, 1099).
        out.position = {e.motion.x * sx, height - 1 - e.motion.y * sy};
        // A movement has no origin, so y only changes sign.
        out.delta = {e.motion.xrel * sx, -e.motion.yrel * sy};
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int ww = 0, wh = 0;
        sdl->SDL_GetWindowSize(impl->window, &ww, &wh);
        const float sx = ww > 0 ? static_cast<float>(width) / ww : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(height) / wh : 1.0f;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::MouseDown : WindowEvent::Kind::MouseUp;
        // Any button other than left and right comes out as 2.
        out.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // Converted as for motion, so a click lands where the pointer was last reported.
        out.position = {e.button.x * sx, height - 1 - e.button.y * sy};
        break;
      }
      case SDL_MOUSEWHEEL:
        out.kind = WindowEvent::Kind::MouseWheel;
        // Wheel steps are counts, not pixels, so the window's scale is not applied.
        out.delta = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
        break;
      default: continue;
    }
    handler(out);
  }
}

}  // namespace Engine
