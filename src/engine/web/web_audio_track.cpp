/*
 * Keeps the browser's audio elements in a table on the page's Module object, and lets each C++
 * track refer to its own by a number. open() makes the entry, play() connects it to the shared
 * audio context, and the destructor or another open() removes it. Handle 0 means there is no
 * element, and the methods then do nothing.
 */
#include "engine/web/web_audio_track.hpp"

#include <emscripten.h>

#include "core/platform/packaged_files.hpp"
#include "engine/web/late_files.hpp"

namespace quillon {
namespace {

// Ids start at 1, so 0 is free to mean failure. An empty address means the file is read from the
// page's file system and wrapped in a blob URL.
EM_JS(int, web_audio_open, (const char* address, const char* file), {
  if (typeof Audio === "undefined" || typeof document === "undefined") return 0;
  const audio = Module.quillonAudio || (Module.quillonAudio = {context : null, tracks : {}, next : 1, hidden : false});
  const element = new Audio();
  element.loop = true;
  element.preload = "auto";
  let url = UTF8ToString(address);
  if (url === "") {
    try {
      url = URL.createObjectURL(new Blob([FS.readFile(UTF8ToString(file))]));
    } catch (error) {
      return 0;
    }
  }
  element.src = url;
  const id = audio.next++;
  audio.tracks[id] = {element : element, gain : null, level : 1, wanted : false};
  return id;
});

// The wish to play is noted before the hidden check, so a track asked for while the page is hidden
// starts when pause_all(false) comes.
EM_JS(void, web_audio_play, (int id), {
  const audio = Module.quillonAudio;
  const track = audio && audio.tracks[id];
  if (!track) return;
  track.wanted = true;
  try {
    if (!audio.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      audio.context = new Context();
    }
    // An element can be given a media source node only once, so the gain node is made on the first
    // play and kept for later ones.
    if (!track.gain) {
      track.gain = audio.context.createGain();
      track.gain.gain.value = track.level;
      audio.context.createMediaElementSource(track.element).connect(track.gain);
      track.gain.connect(audio.context.destination);
    }
  } catch (error) {
    // Without Web Audio the element plays at its own volume.
    track.element.volume = track.level;
  }
  if (audio.hidden) return;
  if (audio.context && audio.context.state === "suspended") audio.context.resume();
  track.element.currentTime = 0;
  const started = track.element.play();
  if (started && started.catch) started.catch(function() {});
});

// Clearing wanted keeps web_audio_pause_all from starting a stopped track again when the page
// returns.
EM_JS(void, web_audio_stop, (int id), {
  const track = Module.quillonAudio && Module.quillonAudio.tracks[id];
  if (!track) return;
  track.wanted = false;
  track.element.pause();
});

EM_JS(void, web_audio_gain, (int id, double level), {
  const track = Module.quillonAudio && Module.quillonAudio.tracks[id];
  if (!track) return;
  track.level = level;
  if (track.gain) {
    track.gain.gain.value = level;
  } else {
    // The element's volume throws outside 0 to 1, so 1.2 is cut to 1 here.
    track.element.volume = Math.min(1, Math.max(0, level));
  }
});

EM_JS(void, web_audio_close, (int id), {
  const audio = Module.quillonAudio;
  const track = audio && audio.tracks[id];
  if (!track) return;
  track.element.pause();
  if (track.element.src.startsWith("blob:")) URL.revokeObjectURL(track.element.src);
  track.element.removeAttribute("src");
  if (track.gain) track.gain.disconnect();
  delete audio.tracks[id];
});

EM_JS(void, web_audio_pause_all, (int paused), {
  const audio = Module.quillonAudio;
  if (!audio) return;
  audio.hidden = paused != 0;
  for (const id in audio.tracks) {
    const track = audio.tracks[id];
    if (paused) {
      track.element.pause();
    } else if (track.wanted) {
      // Playback goes on from where it was paused, without a rewind. The browser may refuse to
      // play, and the empty catch keeps that from surfacing as an unhandled rejection.
      const resumed = track.element.play();
      if (resumed && resumed.catch) resumed.catch(function() {});
    }
  }
  if (!audio.context) return;
  if (paused && audio.context.state === "running") audio.context.suspend();
  if (!paused && audio.context.state === "suspended") audio.context.resume();
});

}  // namespace

WebAudioTrack::~WebAudioTrack() {
  if (handle_ != 0) web_audio_close(handle_);
}

void WebAudioTrack::open(const std::string& packaged_path) {
  // The old element is closed first, since its handle is about to be overwritten and nothing else
  // could reach it.
  if (handle_ != 0) web_audio_close(handle_);
  const std::string address = LateFiles::address_of(packaged_path);
  handle_ = web_audio_open(address.c_str(), PackagedFiles::resolve(packaged_path).c_str());
}

void WebAudioTrack::play() {
  if (handle_ != 0) web_audio_play(handle_);
}

void WebAudioTrack::stop() {
  if (handle_ != 0) web_audio_stop(handle_);
}

void WebAudioTrack::set_gain(double gain) {
  if (handle_ != 0) web_audio_gain(handle_, gain);
}

void WebAudioTrack::pause_all(bool paused) { web_audio_pause_all(paused ? 1 : 0); }

}  // namespace quillon
