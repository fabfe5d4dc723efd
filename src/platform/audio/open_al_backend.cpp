/*
 * Plays voices through OpenAL, on a sound device or on a loopback device that renders into memory.
 * Each voice takes an OpenAL source from a capped pool and shares one buffer with other voices of
 * the same clip; stopVoice() returns the source, and endFrame() deletes buffers that are no longer
 * needed. Callers hold only ids, and an id that is not in the map is ignored. AL calls act on the
 * current context, so the methods claim theirs first; only the opening of a device runs on another
 * thread.
 */
#include "platform/audio/open_al_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/log.h"

namespace cs {

namespace {

ALCdevice* dev(void* p) {
  return static_cast<ALCdevice*>(p);
}
ALCcontext* ctx(void* p) {
  return static_cast<ALCcontext*>(p);
}

/// Shared between the caller and the thread that opens the device, so that a caller that gave up
/// waiting can leave and the late thread still closes what it opened.
struct OpenAttempt {
  // Guards all the fields below.
  std::mutex mutex;
  std::condition_variable done;
  // The wait condition, so a spurious wake-up does not count as an answer.
  bool finished = false;
  bool abandoned = false;
  // Filled in only while the caller still waits; null once finished means that the open failed.
  ALCdevice* device = nullptr;
};

// alcOpenDevice may block and takes no timeout, so it runs on a detached thread. Both sides share
// ownership of the attempt, which lives until the later one leaves, and the name is captured by
// copy because the caller's string may be gone by then.
ALCdevice* openDeviceWithTimeout(const std::string& name, float timeoutSeconds) {
  auto attempt = std::make_shared<OpenAttempt>();
  std::thread([attempt, name] {
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    std::lock_guard lock(attempt->mutex);
    // Decided under the lock, so exactly one side ends up with the device: it is either handed
    // over or closed here.
    if (attempt->abandoned) {
      if (device) alcCloseDevice(device);
    } else {
      attempt->device = device;
    }
    attempt->finished = true;
    attempt->done.notify_all();
  }).detach();
  std::unique_lock lock(attempt->mutex);
  const auto timeout = std::chrono::duration<float>(std::max(timeoutSeconds, 0.0f));
  // The wait releases the lock while sleeping and checks the condition once more at the timeout,
  // so a device that arrives just then is still taken. A timeout of 0 checks once without waiting.
  if (!attempt->done.wait_for(lock, timeout, [&] { return attempt->finished; })) {
    // The lock is held again here, so the thread cannot store a device between the check and this
    // line.
    attempt->abandoned = true;
    return nullptr;
  }
  return attempt->device;
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

// Takes over the device and context, which the destructor destroys. At least one voice is allowed
// whatever the caller asks for.
OpenAlBackend::OpenAlBackend(void* device, void* context, bool loopback, int maxVoices)
    : m_device(device),
      m_context(context),
      m_loopback(loopback),
      m_maxVoices(std::max(maxVoices, 1)) {
  makeCurrent();
  // The audio system computes distance attenuation itself (the same numbers the silent backend
  // reports), so OpenAL must not attenuate a second time.
  alDistanceModel(AL_NONE);
  // Keeps the pitch exactly what VoiceParams asks for.
  alDopplerFactor(0.0f);
  // Asks the device itself, so a default device gets its real name rather than the empty one
  // requested.
  const ALCchar* specifier = alcGetString(dev(m_device), ALC_DEVICE_SPECIFIER);
  m_deviceName = specifier ? specifier : "";
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(const std::string& deviceName,
                                                   float timeoutSeconds, int maxVoices,
                                                   std::string* error) {
  ALCdevice* device = openDeviceWithTimeout(deviceName, timeoutSeconds);
  if (!device) {
    setError(error, "no audio output device could be opened");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    // No object owns the device yet, so each failure from here on closes it by hand.
    alcCloseDevice(device);
    setError(error, "the audio device refused a context");
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, false, maxVoices));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate, int maxVoices,
                                                           std::string* error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    setError(error, "OpenAL has no loopback devices");
    return nullptr;
  }
  // These are extension functions, which have to be looked up at run time and may come back null.
  auto openFn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supportedFn = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  ALCdevice* device = openFn ? openFn(nullptr) : nullptr;
  if (!device) {
    setError(error, "the loopback device did not open");
    return nullptr;
  }
  if (!supportedFn || !supportedFn(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    setError(error, "the loopback device cannot render stereo float");
    return nullptr;
  }
  // A zero-terminated list of key and value pairs. It fixes the format that renderLoopback()
  // writes: interleaved stereo floats.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    setError(error, "the loopback device refused a context");
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, true, maxVoices));
}

OpenAlBackend::~OpenAlBackend() {
  if (makeCurrent()) {
    for (auto& [id, voice] : m_voices) {
      alSourceStop(voice.source);
      // OpenAL refuses to delete a buffer that is attached to a source, so sources let go first
      // and buffers are deleted last.
      alSourcei(voice.source, AL_BUFFER, 0);
      // Joining the idle sources lets one call delete them all.
      m_freeSources.push_back(voice.source);
    }
    if (!m_freeSources.empty())
      alDeleteSources(static_cast<ALsizei>(m_freeSources.size()), m_freeSources.data());
    for (auto& [id, buffer] : m_buffers) alDeleteBuffers(1, &buffer.buffer);
  }
  // A context should not be current when it is destroyed, and the device can close only after its
  // contexts are gone.
  if (alcGetCurrentContext() == ctx(m_context)) alcMakeContextCurrent(nullptr);
  alcDestroyContext(ctx(m_context));
  alcCloseDevice(dev(m_device));
}

bool OpenAlBackend::makeCurrent() const {
  // The current context is process-wide; several backends may exist (tests), so every entry
  // point claims its own.
  if (alcGetCurrentContext() == ctx(m_context)) return true;
  return alcMakeContextCurrent(ctx(m_context)) == ALC_TRUE;
}

// Reuses an idle source before making a new one. m_sourcesMade does not fall when a voice stops,
// so it caps the sources in existence, idle ones included.
unsigned OpenAlBackend::acquireSource() {
  if (!m_freeSources.empty()) {
    const unsigned source = m_freeSources.back();
    m_freeSources.pop_back();
    return source;
  }
  if (m_sourcesMade >= m_maxVoices) return 0;
  // Clears any older error so that the check below sees only this call's result.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  ++m_sourcesMade;
  // Positions are directions in listener space, so they must be read relative to the listener and
  // not as world coordinates.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  return source;
}

// Uploads a clip on first use and then shares the buffer by clip id. OpenAL copies the samples, so
// the temporary PCM can go. A failed upload is not remembered and will be tried again.
unsigned OpenAlBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = m_buffers.find(clip->id()); it != m_buffers.end()) return it->second.buffer;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const std::vector<int16_t> pcm = clip->toPcm16();
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Log::warning("Audio: could not upload clip " + clip->name());
    return 0;
  }
  m_buffers[clip->id()] = Buffer{buffer, clip, 0};
  return buffer;
}

void OpenAlBackend::applyParams(unsigned source, const VoiceParams& params) {
  alSourcef(source, AL_GAIN, params.gain);
  alSourcef(source, AL_PITCH, params.pitch);
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  alSource3f(source, AL_POSITION, params.direction.x, params.direction.y, params.direction.z);
}

VoiceId OpenAlBackend::startVoice(const std::shared_ptr<const AudioClip>& clip,
                                  double offsetSeconds, const VoiceParams& params) {
  if (!clip || clip->empty() || !makeCurrent()) return 0;
  // The buffer comes before the source, so a failed upload does not take a source out of the pool.
  const unsigned buffer = bufferFor(clip);
  if (!buffer) return 0;
  const unsigned source = acquireSource();
  if (!source) {
    // Logged once per backend, since a crowded scene could otherwise repeat it for each sound.
    if (!m_warnedNoVoice) Log::warning("Audio: all voices busy; further sounds play unheard");
    m_warnedNoVoice = true;
    return 0;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  applyParams(source, params);
  // Set before playing, so the sound begins at the offset and not with a burst of its start.
  alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
  alSourcePlay(source);
  // The count keeps endFrame() from deleting a buffer in use; stopVoice() takes it back.
  ++m_buffers[clip->id()].voices;
  const VoiceId id = m_nextId++;
  m_voices[id] = Voice{source, clip->id()};
  return id;
}

void OpenAlBackend::updateVoice(VoiceId voice, const VoiceParams& params) {
  auto it = m_voices.find(voice);
  if (it == m_voices.end() || !makeCurrent()) return;
  applyParams(it->second.source, params);
}

void OpenAlBackend::setVoicePaused(VoiceId voice, bool paused) {
  auto it = m_voices.find(voice);
  if (it == m_voices.end() || !makeCurrent()) return;
  // A voice that has run off its end is in the stopped state, and playing it again would restart
  // it from the beginning. Only a truly paused voice is therefore resumed.
  ALint state = 0;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(it->second.source);
  if (!paused && state == AL_PAUSED) alSourcePlay(it->second.source);
}

void OpenAlBackend::seekVoice(VoiceId voice, double offsetSeconds) {
  auto it = m_voices.find(voice);
  if (it == m_voices.end() || !makeCurrent()) return;
  alSourcef(it->second.source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
}

void OpenAlBackend::stopVoice(VoiceId voice) {
  auto it = m_voices.find(voice);
  if (it == m_voices.end()) return;
  if (makeCurrent()) {
    alSourceStop(it->second.source);
    // Detaching the buffer lets endFrame() delete it while the source waits in the pool.
    alSourcei(it->second.source, AL_BUFFER, 0);
  }
  m_freeSources.push_back(it->second.source);
  if (auto b = m_buffers.find(it->second.clipId); b != m_buffers.end()) --b->second.voices;
  m_voices.erase(it);
}

void OpenAlBackend::setMasterGain(float gain) {
  // Set on the listener, so it scales all voices without touching their own gains.
  if (makeCurrent()) alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenAlBackend::endFrame() {
  if (!makeCurrent()) return;
  for (auto it = m_buffers.begin(); it != m_buffers.end();) {
    // Both conditions are needed: a voice may still be using the buffer, and a clip that is still
    // alive may be played again without another upload.
    if (it->second.voices <= 0 && it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = m_buffers.erase(it);
    } else {
      ++it;
    }
  }
}

// The output must have room for two floats per frame, left and right. The render function is
// looked up once and kept for later calls.
void OpenAlBackend::renderLoopback(float* out, int frames) {
  if (!m_loopback || frames <= 0 || !makeCurrent()) return;
  static const auto renderFn =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (renderFn) renderFn(dev(m_device), out, frames);
}

}  // namespace cs
