/*
 * Runs outside audio programs through the shell and trades samples with them as raw files in a
 * temporary folder. Write leaves the input in in.raw, Run executes a command and collects its
 * output, and Read fetches out.raw. Perform goes from score to MIDI to samples, and PerformPhrase
 * wraps a phrase in a score for it. The file names are fixed, so each call overwrites the files of
 * the one before, and a Studio can do just one job at a time even though its methods are const.
 */
#include "Studio.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    // A quote cannot be escaped within single quotes, so it closes them, adds an escaped quote and
    // opens them again: it's becomes 'it'\''s'.
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string RawFormat(int channels) {
    // Must agree with the floats that Write and Read move and with SAMPLE_RATE, since a raw file
    // has no header to tell.
    return " -t f32 -r 44100 -c " + std::to_string(channels) + " ";
}

}  // namespace

Studio::Studio(fs::path soundFont) : m_soundFont(std::move(soundFont)) {
    std::string folder = fs::temp_directory_path() / "brondel-sound-XXXXXX";
    // Replaces the X's within the string itself, hence the writable copy; the finished name is
    // kept afterwards.
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make the folder " + folder);
    m_folder = folder;
}

Studio::~Studio() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

Samples Studio::Perform(const fs::path& score) const {
    const std::string remarks = Run("abc2midi " + Quoted(score) + " -o " + Scratch("score.mid"));
    // The printed text is searched too, so a score can be refused even when the program exits with
    // 0.
    if (remarks.find("Error") != remarks.npos || remarks.find("Warning") != remarks.npos) {
        throw std::runtime_error(score.string() + ": " + remarks);
    }
    // Loading only the instruments that are used saves unpacking the whole sound font.
    Run("fluidsynth -niq -f /dev/null -R 0 -C 0 -g 0.3 -r 44100 -o synth.dynamic-sample-loading=1 "
        "-o synth.lock-memory=0 -T raw -O float -F " +
        Scratch("out.raw") + " " + Quoted(m_soundFont) + " " + Scratch("score.mid"));
    return Read();
}

Samples Studio::PerformPhrase(const std::string& phrase, int instrument, int tempo) const {
    const fs::path score = m_folder / "phrase.abc";
    // The temporary stream closes at the end of this statement, so the score is complete on disk
    // before Perform reads it.
    std::ofstream(score) << "X:1\nM:none\nL:1/16\nQ:1/4=" << tempo << "\nK:C\n%%MIDI program " << instrument
                         << "\n%%MIDI chordattack 0\n%%MIDI nobeataccents\n"
                         << phrase << " z8\n";
    const Samples stereo = Perform(score);
    Samples mono(stereo.size() / 2);
    // Adds the sides without halving, so a centred note comes out twice as high as on either side.
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i] + stereo[2 * i + 1];
    return mono;
}

Samples Studio::InRoom(Samples samples, int channels, double size) const {
    // sox works in whole numbers, so the echoes need room above the peak.
    Scale(samples, 0.25 / Peak(samples));
    Write(samples);
    const std::string percent = std::to_string(std::lround(size));
    const std::string wetGain = channels == 1 ? "-7" : "-2";
    // The three seconds of silence that pad appends give the echoes time to fade, and must come
    // before the reverb. -R keeps sox's random numbers the same from run to run.
    Run("sox -R" + RawFormat(channels) + Scratch("in.raw") + RawFormat(channels) + Scratch("out.raw") +
        " highpass 30 pad 0 3 reverb " + percent + " 55 " + percent + (channels == 1 ? " 0" : " 100") +
        " 12 " + wetGain);
    return Read();
}

void Studio::Encode(const Samples& samples, int channels, const fs::path& file) const {
    Write(samples);
    // Makes the folders that the output path needs before sox writes there.
    fs::create_directories(file.parent_path());
    Run("sox -R" + RawFormat(channels) + Scratch("in.raw") + " -C 4 --comment '' " + Quoted(file));
}

std::string Studio::Scratch(const std::string& name) const {
    return Quoted(m_folder / name);
}

std::string Studio::Run(const std::string& command) const {
    // Both output streams go to one log, which the next command overwrites, so it is read at once.
    const int status = std::system((command + " >" + Scratch("log") + " 2>&1").c_str());
    std::ostringstream printed;
    printed << std::ifstream(m_folder / "log").rdbuf();
    // Checked after reading the log, so that the error can quote what the program said.
    if (status != 0) throw std::runtime_error(command + " failed: " + printed.str());
    return printed.str();
}

void Studio::Write(const Samples& samples) const {
    std::ofstream out(m_folder / "in.raw", std::ios::binary);
    out.write(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
    // Flushing here brings a failed write to light before a program reads a truncated file.
    if (!out.flush()) throw std::runtime_error("cannot write in " + m_folder.string());
}

Samples Studio::Read() const {
    const fs::path file = m_folder / "out.raw";
    Samples samples(fs::file_size(file) / sizeof(float));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(samples.data()), samples.size() * sizeof(float));
    return samples;
}
