/*
 * Reads a sound written as note words into a flat list of timed notes. ReadScore takes the
 * settings out of a copy of the document and treats each member left as one voice, which gets a
 * channel and is read from start to end by a Voice. Octave, velocity and length carry over from
 * word to word, so the order of words matters. Once all voices are read, the longest sets the
 * length of the score, and AddVoice then copies the notes in, which is why it cannot run earlier.
 */
#include "pack/score.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace Pack {
namespace {

struct NamedNumber {
  std::string_view name;
  int number;
};

// General MIDI programs, counted from 0.
constexpr NamedNumber kInstruments[] = {
    {"piano", 0},       {"honkytonk", 3},   {"epiano", 4},      {"harpsichord", 6}, {"celesta", 8},
    {"bells", 9},       {"musicbox", 10},   {"vibes", 11},      {"marimba", 12},    {"xylophone", 13},
    {"chimes", 14},     {"dulcimer", 15},   {"organ", 16},      {"accordion", 21},  {"harmonica", 22},
    {"guitar", 24},     {"jazzguitar", 26}, {"rockguitar", 29}, {"bass", 32},       {"ebass", 33},
    {"synthbass", 38},  {"violin", 40},     {"cello", 42},      {"tremolo", 44},    {"pizzicato", 45},
    {"harp", 46},       {"timpani", 47},    {"strings", 48},    {"choir", 52},      {"hit", 55},
    {"trumpet", 56},    {"trombone", 57},   {"tuba", 58},       {"horn", 60},       {"brass", 61},
    {"sax", 65},        {"oboe", 68},       {"clarinet", 71},   {"flute", 73},      {"panflute", 75},
    {"whistle", 78},    {"square", 80},     {"saw", 81},        {"pad", 89},        {"crystal", 98},
    {"sitar", 104},     {"banjo", 105},     {"koto", 107},      {"kalimba", 108},   {"tinkle", 112},
    {"steeldrum", 114}, {"woodblock", 115}, {"taiko", 116},     {"swell", 119},     {"sea", 122},
    {"bird", 123},      {"applause", 126}};

constexpr NamedNumber kDrums[] = {{"kick", 36},    {"stick", 37},   {"snare", 38},   {"clap", 39},
                                  {"hat", 42},     {"lowtom", 43},  {"openhat", 46}, {"tom", 47},
                                  {"crash", 49},   {"hightom", 50}, {"ride", 51},    {"tambourine", 54},
                                  {"cowbell", 56}, {"bongo", 60},   {"conga", 63},   {"shaker", 70},
                                  {"claves", 75},  {"block", 76},   {"triangle", 81}};

struct ChordKind {
  std::string_view name;
  std::vector<int> steps;
};

template <std::size_t N>
int NumberNamed(const NamedNumber (&table)[N], const std::string& name, std::string_view what,
                const Doc& at) {
  std::vector<std::string> known;
  for (const NamedNumber& entry : table) {
    if (entry.name == name) return entry.number;
    known.emplace_back(entry.name);
  }
  if (ParseNumber(name)) return Doc::Scalar(name, at.place).Integer(0, 127);
  at.Fail(fmt::format("unknown {} '{}'{}", what, name, Suggestion(name, known)));
}

// Reads the note list of one instrument into a score.
class Voice {
 public:
  Voice(const Doc& doc, int channel, int transpose) : doc(doc), channel(channel), transpose(transpose) {}

  // Puts spaces around brackets so that they start words of their own: '(c d)x2' becomes '( c d
  // )x2', with the count still attached to the closing bracket. Bar lines vanish without leaving a
  // space. Each line ends in a space and groups are checked after the last one, so a group may run
  // over several lines.
  void Read() {
    std::string spaced;
    for (const Doc& line : doc.AsList()) {
      for (const char letter : line.Text() + " ") {
        if (letter == ')' || letter == '(') spaced += ' ';
        if (letter != '|') spaced += letter;
        if (letter == '(') spaced += ' ';
      }
    }
    std::istringstream words(spaced);
    for (std::string word; words >> word;) ReadWord(word);
    if (!groups.empty()) doc.Fail("'(' is never closed");
  }

  const std::vector<Score::Note>& Notes() const { return notes; }
  double Beats() const { return now; }

 private:
  struct Group {
    std::size_t firstNote;
    double start;
  };

  [[noreturn]] void Fail(const std::string& word) const {
    doc.Fail(fmt::format("cannot read the note '{}'", word));
  }

  void ReadWord(const std::string& word) {
    if (word == "(") {
      groups.push_back({notes.size(), now});
    } else if (word.starts_with(')')) {
      CloseGroup(word);
    } else if (word.starts_with('v')) {
      velocity = Doc::Scalar(word.substr(1), doc.place).Integer(1, 127);
    } else {
      ReadNote(word);
    }
  }

  // Appends the repeats behind the first pass: a group of 2 beats that starts at beat 4 and ends
  // in x3 gets copies moved by 2 and 4 beats, and time goes on at 4 + 3 * 2 = 10. An inner group
  // closes first, so its repeats are part of the outer one.
  void CloseGroup(const std::string& word) {
    if (groups.empty() || !word.starts_with(")x")) doc.Fail("a repeated group is written (c d e)x4");
    const int times = Doc::Scalar(word.substr(2), doc.place).Integer(1, 256);
    const Group group = groups.back();
    groups.pop_back();
    // A copy, because adding to notes while walking through it could invalidate the iterators.
    const std::vector<Score::Note> once(notes.begin() + group.firstNote, notes.end());
    const double beats = now - group.start;
    for (int round = 1; round < times; ++round) {
      for (Score::Note note : once) {
        note.start += round * beats;
        notes.push_back(note);
      }
    }
    now = group.start + times * beats;
  }

  void ReadNote(const std::string& word) {
    const std::size_t slash = word.find('/');
    // Read first, because the length applies to this word as well as to those after it.
    if (slash != std::string::npos) ReadLength(word.substr(slash + 1), word);
    const std::string sounds = word.substr(0, slash);
    if (sounds == "-") {
      // A '-' holds the last sound for one more length. The notes of a chord were given the very
      // same start, so the exact comparison finds them all.
      const double last = notes.empty() ? 0 : notes.back().start;
      for (Score::Note& note : notes) note.length += note.start == last ? length : 0;
    } else if (sounds != "r" && sounds != ".") {
      std::istringstream together(sounds);
      for (std::string one; std::getline(together, one, '+');) {
        for (const int key : KeysOf(one)) notes.push_back({channel, key, velocity, now, length});
      }
    }
    now += length;
  }

  // Lengths are parts of a whole note of 4 beats: 8 gives 4 / 8 = 0.5 beats, and '4.' gives 1 *
  // 1.5 = 1.5.
  void ReadLength(std::string text, const std::string& word) {
    const bool dotted = text.ends_with('.');
    if (dotted) text.pop_back();
    const auto division = ParseNumber(text);
    if (!division || *division <= 0) Fail(word);
    length = 4 / *division * (dotted ? 1.5 : 1);
  }

  // A word is a letter, then optionally # or b, an octave and a chord name. So eb4m7 has pitch 4 -
  // 1 = 3 and root 12 * 5 + 3 = 63, which gives 63, 66, 70 and 73 before transposing. Drum names
  // return early and are not transposed.
  std::vector<int> KeysOf(const std::string& word) {
    if (channel == kDrumChannel) return {NumberNamed(kDrums, word, "drum", doc)};
    // The index of a letter is its distance from c in semitones: d is 2, f is 5, b is 11.
    constexpr std::string_view kScale = "c_d_ef_g_a_b";
    if (word.empty() || word[0] < 'a' || word[0] > 'g') Fail(word);
    int pitch = static_cast<int>(kScale.find(word[0]));
    std::size_t at = 1;
    if (word[at] == '#' || word[at] == 'b') pitch += word[at++] == '#' ? 1 : -1;
    if (word[at] >= '0' && word[at] <= '9') octave = word[at++] - '0';

    static const ChordKind kChords[] = {{"", {0}},
                                        {"M", {0, 4, 7}},
                                        {"m", {0, 3, 7}},
                                        {"M7", {0, 4, 7, 11}},
                                        {"m7", {0, 3, 7, 10}},
                                        {"dom", {0, 4, 7, 10}},
                                        {"dim", {0, 3, 6}},
                                        {"aug", {0, 4, 8}},
                                        {"sus", {0, 5, 7}}};
    const auto chord = std::ranges::find(kChords, std::string_view(word).substr(at), &ChordKind::name);
    if (chord == std::end(kChords)) Fail(word);
    std::vector<int> keys = chord->steps;
    for (int& key : keys) {
      key += 12 * (octave + 1) + pitch + transpose;
      if (key < 0 || key > 127) Fail(word);
    }
    return keys;
  }

  const Doc& doc;
  int channel;
  int transpose;
  int octave = 4;
  int velocity = 100;
  double length = 1;
  double now = 0;
  std::vector<Score::Note> notes;
  std::vector<Group> groups;
};

// Channels are handed out in order as indexes into programs. Stopping at nine programs leaves
// channel 9 to the drums, which add no program. The key is cut at '#', so violin#1 and violin#2
// are two voices of one instrument.
int OpenChannel(Score& score, const Doc& voice) {
  const std::string instrument = voice.key.substr(0, voice.key.find('#'));
  if (instrument == "drums") return kDrumChannel;
  if (score.programs.size() == kDrumChannel) voice.FailAtKey("a sound has at most nine instruments");
  score.programs.push_back(NumberNamed(kInstruments, instrument, "instrument", voice));
  return static_cast<int>(score.programs.size()) - 1;
}

// In a loop a short voice goes round until the longest ends.
void AddVoice(Score& score, const Voice& voice) {
  // Rounding may leave a start a hair before the end, and the slack counts it as the end. In a
  // loop of 8 beats a voice of 3 beats starts at 0, 3 and 6, and in the last pass its note on beat
  // 2 is dropped, as 6 + 2 is the end.
  constexpr double kSlack = 1e-6;
  double offset = 0;
  do {
    for (Score::Note note : voice.Notes()) {
      note.start += offset;
      if (note.start < score.beats - kSlack) score.notes.push_back(note);
    }
    // For a voice without beats the offset would stay at 0, so the condition below also asks for
    // more than 0 beats.
    offset += voice.Beats();
  } while (score.loop && voice.Beats() > 0 && offset < score.beats - kSlack);
}

}  // namespace

Score ReadScore(const Doc& doc) {
  constexpr double kLongestSeconds = 180;
  Doc parts = doc;
  Score score;
  score.place = doc.keyPlace;
  if (const auto tempo = parts.Take("tempo")) score.tempo = tempo->Integer(20, 2000);
  if (const auto volume = parts.Take("volume")) score.volume = std::clamp(volume->Number(), 0.0, 1.0);
  if (const auto loop = parts.Take("loop")) score.loop = loop->Flag();
  const auto transpose = parts.Take("transpose");

  std::vector<Voice> voices;
  for (const Doc& part : parts.Members()) {
    Voice& voice =
        voices.emplace_back(part, OpenChannel(score, part), transpose ? transpose->Integer(-48, 48) : 0);
    voice.Read();
    score.beats = std::max(score.beats, voice.Beats());
  }
  if (score.Seconds() > kLongestSeconds) doc.Fail("a sound lasts at most three minutes");
  for (const Voice& voice : voices) AddVoice(score, voice);
  if (score.notes.empty()) doc.Fail("a sound needs notes");
  return score;
}

}  // namespace Pack
