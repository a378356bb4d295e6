/*
 * Renders a play list to a 16-bit stereo WAV file offline. renderWav feeds each event to a
 * TOfflineSynth at the frame its live timer tick would fall on, rendering the sound in between. It
 * then adds a tail and puts wavHeader in front of the samples; renderPeriodWav first builds the
 * period's events. TOfflineSynth owns a non-live engine from the sound backend and throws
 * TRenderError at any setup step that fails.
 */
#include "playback/render.h"

#include <algorithm>
#include <memory>

#include "model/composition.h"
#include "playback/chordsound.h"
#include "playback/motiveplayer.h"
#include "playback/soundmodule.h"
#include "playback/synthport.h"

namespace {

// Writes the low `bytes` bytes of value, least significant first: 0x12345678 with 2 bytes appends
// 0x78, then 0x56.
void appendLittle(TBytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

TBytes wavHeader(std::uint32_t dataBytes, int sampleRate)
{
    TBytes header;
    header.reserve(44);
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its own 8 bytes: the 44-byte header less 8, plus the
    // data.
    appendLittle(header, 36 + dataBytes, 4);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    appendLittle(header, 16, 4);
    appendLittle(header, 1, 2);  // PCM
    appendLittle(header, 2, 2);  // stereo
    appendLittle(header, static_cast<std::uint32_t>(sampleRate), 4);
    appendLittle(header, static_cast<std::uint32_t>(sampleRate) * 4, 4);  // bytes per second
    appendLittle(header, 4, 2);  // bytes per frame
    appendLittle(header, 16, 2);
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    appendLittle(header, dataBytes, 4);
    return header;
}

// Sends the messages a TPlayer would send to the built-in synthesizer, straight into an offline synthesizer.
class TOfflineSynth {
public:
    TOfflineSynth(const std::string& soundfont, int sampleRate)
    {
        // With no soundfont given, the default one is used; when neither is found, rendering
        // cannot start.
        const std::string path = soundfont.empty() ? defaultSoundfont() : soundfont;
        if (path.empty())
            throw TRenderError("No General MIDI soundfont found");
        std::string error;
        TSoundBackend* backend = soundBackend(&error);
        if (backend == nullptr)
            throw TRenderError("Unable to set up the built-in synthesizer: " + error);
        TSynthSettings settings;
        settings.live = false;
        settings.sampleRate = sampleRate;
        synth_ = backend->newSynth(settings);
        if (!synth_)
            throw TRenderError("Unable to set up the built-in synthesizer");
        if (!synth_->loadSoundfont(path, soundfontPresets()))
            throw TRenderError("Unable to load the soundfont " + path);
    }

    void programChange(int channel, int program) { synth_->programChange(channel, program); }
    void play(const TPlayUnit& u)
    {
        if (u.on)
            synth_->noteOn(u.channel, u.note & 0x7F, u.velocity & 0x7F);
        else
            synth_->noteOff(u.channel, u.note & 0x7F);
    }
    // Appends `frames` stereo frames of sound.
    void render(TBytes& out, std::int64_t frames)
    {
        std::int16_t buffer[2 * 1024];
        while (frames > 0) {
            // Frames go in chunks of at most 1024, the size of the stereo buffer; a count of zero
            // or less writes nothing.
            const int n = static_cast<int>(std::min<std::int64_t>(frames, 1024));
            synth_->writeStereo(buffer, n);
            // WAV samples are little-endian whatever the machine.
            for (int i = 0; i < 2 * n; ++i) {
                // Casting to uint16 keeps the two's-complement bits, so -2 is written as 0xFE,
                // 0xFF.
                const auto sample = static_cast<std::uint16_t>(buffer[i]);
                out.push_back(static_cast<std::uint8_t>(sample));
                out.push_back(static_cast<std::uint8_t>(sample >> 8));
            }
            frames -= n;
        }
    }

private:
    std::unique_ptr<TSynthEngine> synth_;
};

}  // namespace

TBytes renderWav(const std::vector<TPlayUnit>& events, int temp, const TRenderOptions& options)
{
    // Rates outside 8000 to 192000 are clamped, so a requested 4000 renders at 8000 Hz.
    const int rate = std::clamp(options.sampleRate, 8000, 192000);
    TOfflineSynth synth(options.soundfont, rate);
    // The programs a freshly opened device gets.
    for (const TProgramChange& change : STARTUP_PROGRAMS)
        synth.programChange(change.channel, change.program);

    const std::int64_t periodMs = timerPeriodOfTempo(temp);
    // With an 80 ms period at 44100 Hz, tick 3 maps to frame 3 * 80 * 44100 / 1000 = 10584.
    const auto frameOfTick = [&](std::int64_t tick) { return tick * periodMs * rate / 1000; };
    TBytes samples;
    std::int64_t tick = 0;
    std::int64_t frame = 0;
    std::size_t done = 0;
    for (const TPlayUnit& u : events) {
        // Progress is reported before each event, so it runs from 0 up to (n-1)/n; an empty list
        // is never reported on.
        if (options.progress && !options.progress(static_cast<double>(done++) / static_cast<double>(events.size())))
            throw TRenderCancelled();
        // The timer sends the list in order, each event on the first tick at or after its time.
        const std::int64_t due = u.time <= 0 ? 0
                                             : (static_cast<std::int64_t>(u.time) + TMotivePlayer::TICKS_PER_TIMER_TICK - 1) /
                                                   TMotivePlayer::TICKS_PER_TIMER_TICK;
        // Ceiling division puts an event on the first timer tick at or after its time: if
        // TICKS_PER_TIMER_TICK were 15, time 31 would go on tick 3. Taking the maximum keeps time
        // from running backwards for an event listed after a later one.
        tick = std::max(tick, due);
        const std::int64_t at = frameOfTick(tick);
        // Sound up to the event's frame is rendered before the event plays, so its note starts
        // exactly there.
        synth.render(samples, at - frame);
        frame = std::max(frame, at);
        synth.play(u);
    }
    // A negative tail counts as zero; the default 2000 ms at 44100 Hz adds 88200 frames.
    synth.render(samples, static_cast<std::int64_t>(std::max(0, options.tailMilliseconds)) * rate / 1000);

    TBytes wav = wavHeader(static_cast<std::uint32_t>(samples.size()), rate);
    wav.insert(wav.end(), samples.begin(), samples.end());
    return wav;
}

TBytes renderPeriodWav(const TPeriodData& period, const TRenderOptions& options)
{
    return renderWav(periodEvents(period, options.clicks), period.temp(), options);
}
