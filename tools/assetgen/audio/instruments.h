// Synthesised tracker instruments. Each returns an Instrument whose samples sound at
// `baseMidi` when played at `rate` Hz; sustained ones carry a seamless (cross-faded) loop.
// The MOD songs render at the rates ModSampleRate asks for, the XM songs at any rate.
#pragma once

#include <string>
#include <vector>

#include "audio/music_model.h"

namespace ag::audio {

// A soft pad of detuned saws playing a whole chord voicing (intervals in semitones above the
// sample's pitch); `attack` seconds of swell are baked in (XM pads use an envelope instead).
Instrument MakePadChord(const std::string& name, double rate, double baseMidi,
                        const std::vector<int>& voicing, double attack, uint64_t seed);
// A plucked synth lead: bright attack, filter closing, decaying over `decay` seconds.
Instrument MakePluck(const std::string& name, double rate, double baseMidi, double brightness, double decay);
// Round synth bass: sub sine under a filtered saw, sustained.
Instrument MakeBass(const std::string& name, double rate, double baseMidi, double bite);
// A glassy FM bell for arpeggios.
Instrument MakeBell(const std::string& name, double rate, double baseMidi, double decay);
// A breathy, flute-like sustained lead.
Instrument MakeGlassLead(const std::string& name, double rate, double baseMidi);

// Drums, one-shots pitched at baseMidi.
Instrument MakeKick(double rate, double baseMidi);
Instrument MakeSnare(double rate, double baseMidi);
Instrument MakeClap(double rate, double baseMidi);
Instrument MakeHat(double rate, double baseMidi, bool open);
// A rising noise sweep of `seconds`, for transitions.
Instrument MakeRiser(double rate, double baseMidi, double seconds);

// Makes [loopStart, loopEnd) loop without a seam by cross-fading its last `fade` samples with
// the samples before loopStart, then cuts the buffer at loopEnd.
void SetCrossfadeLoop(Instrument& ins, size_t loopStart, size_t loopEnd, size_t fade);

}  // namespace ag::audio
