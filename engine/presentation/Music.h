#pragma once

#include <memory>
#include <string>

namespace ks {

class MusicStream;

/// A long track, streamed from its file while it plays so that it never sits
/// in memory as decoded samples.
class Music {
public:
    /// A track with nothing loaded, with its stream from the audio output.
    Music();
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// Opens the file for streaming (any format the audio output streams,
    /// such as Ogg Vorbis); 0 or -1.
    int load(const std::string& filename);

    /// Names the track, for the resource manager's lookups.
    void setLabel(const std::string& label) { m_label = label; }
    /// The track's name.
    std::string getLabel() const { return m_label; }

    /// Starts the track, or carries on from where pause left it.
    void play(bool loop);
    /// Stops the track; the next play starts from the beginning.
    void stop();
    /// Holds the track at its place until the next play.
    void pause();
    /// How loud it plays, from 0 (silent) to 1 (as recorded, the default);
    /// a volume outside that range is brought to its nearer end.
    void setVolume(float volume);
    /// How loud it plays, from 0 to 1.
    float getVolume() const { return m_volume; }

private:
    std::unique_ptr<MusicStream> m_stream;
    float m_volume = 1.0f;
    std::string m_label = "[Undefined]";
};

} // namespace ks
