/*
 * Owns the OpenAL device and context, and creates the buffers and voices that live in them.
 * Callers own the returned objects while voices_ and buffers_ hold bare pointers to them, so
 * either side can go first: a dying buffer comes back through DestroyBuffer, and Release detaches
 * whatever is still listed. If no device or context can be had, the engine stays silent: it still
 * accepts playable waves but creates no voices.
 */
#include "platform/audio/AudioEngine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <bit>
#include <cfloat>
#include <vector>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioVoice.h"

namespace platform {
namespace {

ALCdevice* Device(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* Context(void* context) { return static_cast<ALCcontext*>(context); }

// Relies on IsPlayable having run: every channel count but 1 is taken as stereo, and every depth
// but 8 as 16 bits.
ALenum BufferFormat(int channels, int bits) {
  if (channels == 1) return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

bool IsPlayable(const WaveData& wave) {
  if (wave.channels != 1 && wave.channels != 2) return false;
  if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) return false;
  // The checks above keep this from being zero. For 16-bit stereo it is 4, so 1002 bytes of
  // samples are refused as ending in a partial frame.
  std::size_t frameBytes = static_cast<std::size_t>(wave.channels * wave.bitsPerSample / 8);
  return wave.sampleRate > 0 && !wave.samples.empty() && wave.samples.size() % frameBytes == 0;
}

// OpenAL wants 16-bit samples in the machine's byte order and wave files are
// little-endian, so on a little-endian machine the samples go as they are and
// only a big-endian one fills `swapped`.
const uint8_t* NativeSamples(const WaveData& wave, std::vector<uint8_t>& swapped) {
  if (wave.bitsPerSample != 16 || std::endian::native == std::endian::little) return wave.samples.data();
  swapped = wave.samples;
  for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
  return swapped.data();
}

void SetUpSource(ALuint source, ALuint buffer, bool is3D, bool directChannels) {
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Every voice lives in the listener's frame: OpenAL's listener never moves,
  // and a 3D voice is placed once, relative to the game's listener.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_GAIN, 1.0f);
  // The game plays some sounds louder than the file; OpenAL caps at 1 by default.
  alSourcef(source, AL_MAX_GAIN, AudioEngine::kMaxVoiceGain);
  alSourcei(source, AL_LOOPING, AL_FALSE);
  if (is3D) {
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    // With rolloff 1 the level is reference distance / distance, and the huge maximum distance
    // lets it go on falling.
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, FLT_MAX);
  } else {
    // Rolloff 0 takes distance out of the level altogether.
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    // Stereo music goes straight to the speakers instead of being remixed
    // through virtual speaker positions.
    if (directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
}

}  // namespace

AudioEngine::AudioEngine() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  // Stored only once the context is current; the failure paths above have already closed what they
  // opened.
  device_ = device;
  context_ = context;
  // Gives the same curve as ComputeVoicePlacement: full level up to the reference distance, then
  // reference / distance.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
  alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  // The first three numbers face the listener along -z, the last three point up along +y, matching
  // the negated ahead axis of ComputeVoicePlacement.
  const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, 1.0f);
  directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
}

AudioEngine::~AudioEngine() { Release(); }

// OpenAL calls act on whichever context is current, so this comes before them. It returns false
// for a silent or released engine, which CreateBuffer and CreateVoice use as their test.
bool AudioEngine::MakeCurrent() const {
  if (!context_) return false;
  if (alcGetCurrentContext() == Context(context_)) return true;
  return alcMakeContextCurrent(Context(context_)) == ALC_TRUE;
}

bool AudioEngine::Update() {
  if (!device_) return false;
  // Without this extension a lost device cannot be noticed, so the engine counts as connected.
  if (alcIsExtensionPresent(Device(device_), "ALC_EXT_disconnect") != ALC_TRUE) return true;
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(Device(device_), ALC_CONNECTED, 1, &connected);
  return connected == ALC_TRUE;
}

void AudioEngine::Release() {
  // Makes a second call do nothing, so the destructor can follow an explicit Release.
  if (!device_) return;
  MakeCurrent();
  // Sources first: a buffer that a source still holds cannot be deleted.
  while (!voices_.empty()) FreeVoiceSource(**voices_.begin());
  while (!buffers_.empty()) {
    AudioBuffer& buffer = **buffers_.begin();
    alDeleteBuffers(1, &buffer.id_);
    buffer.id_ = 0;
    // With no engine left, the buffer's destructor skips DestroyBuffer and never reaches back into
    // this object.
    buffer.engine_ = nullptr;
    buffers_.erase(buffers_.begin());
  }
  // The context must stop being current before it is destroyed, and the device can close only
  // after its contexts are gone.
  if (alcGetCurrentContext() == Context(context_)) alcMakeContextCurrent(nullptr);
  alcDestroyContext(Context(context_));
  alcCloseDevice(Device(device_));
  context_ = nullptr;
  device_ = nullptr;
}

std::unique_ptr<AudioBuffer> AudioEngine::LoadWave(const std::string& path) {
  // Counts attempts, so a file that fails to load is included.
  ++waveFilesRead_;
  WaveData wave;
  if (!ReadWaveFile(path, wave)) return nullptr;
  return CreateBuffer(wave);
}

std::unique_ptr<AudioBuffer> AudioEngine::CreateBuffer(const WaveData& wave) {
  if (!IsPlayable(wave)) return nullptr;
  unsigned long frames = static_cast<unsigned long>(wave.FrameCount());
  // A silent engine still accepts the wave, so the game sees the same loads.
  if (!MakeCurrent()) {
    return std::unique_ptr<AudioBuffer>(new AudioBuffer(nullptr, 0, wave.channels, wave.sampleRate, frames));
  }
  // Clears any older error, so that the checks below see only what these calls raise.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR || id == 0) return nullptr;
  // Must outlive the alBufferData call, which may read from it and copies the samples.
  std::vector<uint8_t> swapped;
  alBufferData(id, BufferFormat(wave.channels, wave.bitsPerSample), NativeSamples(wave, swapped),
               static_cast<ALsizei>(wave.samples.size()), wave.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return nullptr;
  }
  std::unique_ptr<AudioBuffer> buffer(new AudioBuffer(this, id, wave.channels, wave.sampleRate, frames));
  buffers_.insert(buffer.get());
  return buffer;
}

std::unique_ptr<AudioVoice> AudioEngine::CreateVoice(const AudioBuffer& buffer, bool is3D) {
  // Refuses buffers of another engine and those without an OpenAL id, such as the ones a silent
  // engine hands out.
  if (buffer.engine_ != this || buffer.id_ == 0 || !MakeCurrent()) return nullptr;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) return nullptr;
  SetUpSource(source, buffer.id_, is3D, directChannels_ && buffer.channels_ == 2);
  // OpenAL keeps the first error until it is read, so this one check covers every call in
  // SetUpSource.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source);
    return nullptr;
  }
  std::unique_ptr<AudioVoice> voice(new AudioVoice(this, &buffer, source, is3D));
  voices_.insert(voice.get());
  return voice;
}

void AudioEngine::DestroyBuffer(AudioBuffer& buffer) {
  MakeCurrent();
  // FreeVoiceSource erases from voices_, so the players are gathered first rather than freed while
  // the loop walks that container.
  std::vector<AudioVoice*> players;
  for (AudioVoice* voice : voices_) {
    if (voice->buffer_ == &buffer) players.push_back(voice);
  }
  for (AudioVoice* voice : players) FreeVoiceSource(*voice);
  alDeleteBuffers(1, &buffer.id_);
  buffers_.erase(&buffer);
  buffer.id_ = 0;
  buffer.engine_ = nullptr;
}

void AudioEngine::DestroyVoice(AudioVoice& voice) {
  MakeCurrent();
  FreeVoiceSource(voice);
}

// Stops the source and detaches its buffer before deleting it, so the buffer can be deleted next.
// The voice object itself stays with its owner, with its source, buffer and engine cleared. The
// OpenAL calls need the context current, which callers see to beforehand.
void AudioEngine::FreeVoiceSource(AudioVoice& voice) {
  alSourceStop(voice.source_);
  alSourcei(voice.source_, AL_BUFFER, 0);
  alDeleteSources(1, &voice.source_);
  voices_.erase(&voice);
  voice.source_ = 0;
  voice.buffer_ = nullptr;
  voice.engine_ = nullptr;
}

}  // namespace platform
