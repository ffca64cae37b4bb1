/*
 * Turns a sound file into a WAV image by passing it through FFmpeg's demuxer, decoder and
 * resampler. Packets become frames, frames are cut into slices, and the converted slices collect
 * in one sample buffer that wavImage() finally puts behind a header. The lambdas in decodeToWav()
 * share that buffer and a flag that stops the work once the length limit is passed. FFmpeg objects
 * are handed to unique_ptrs, so the early returns release them.
 */
#include "platform/sdl/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <memory>
#include <vector>

namespace sdl {
namespace {

std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// FFmpeg's closing functions take the address of a pointer and null it. In these deleters that is
// the by-value parameter, which is enough because the unique_ptr gives up its own copy.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// Little-endian fields written at a position of a buffer sized beforehand.
struct WavWriter {
    std::vector<uint8_t>& out;
    size_t at = 0;
    void u16(uint32_t v) {
        out[at++] = v & 0xff;
        out[at++] = (v >> 8) & 0xff;
    }
    // Low half first: 44100 is 0x0000AC44 and comes out as 44 AC 00 00.
    void u32(uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    // Copies exactly four characters and no terminator, hence the space that fills up "fmt ".
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
    }
};

}  // namespace

std::vector<uint8_t> SoundDecoder::wavImage(const std::vector<int16_t>& samples, int rate,
                                            int channels) {
    // Sizes in 64 bits: a 32-bit product would wrap for long sounds and size the buffer short.
    const uint64_t bytes = uint64_t(samples.size()) * 2;
    // The RIFF size field counts the 36 header bytes that follow it plus the data, so the sum has
    // to fit in 32 bits.
    if (bytes > UINT32_MAX - 36) return {};
    const auto dataBytes = static_cast<uint32_t>(bytes);
    // The header is 12 bytes of RIFF, 24 of format and 8 of data heading. One stereo frame has 4
    // bytes of data, giving a 48-byte image with a RIFF size of 40.
    std::vector<uint8_t> out(44 + size_t(bytes));
    WavWriter w{out};
    w.tag("RIFF");
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(static_cast<uint32_t>(channels));
    w.u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    w.u32(static_cast<uint32_t>(rate * channels * 2));
    w.u16(static_cast<uint32_t>(channels * 2));
    w.u16(16);
    w.tag("data");
    w.u32(dataBytes);
    // The cast keeps the two's complement bits: -2 is written as FE FF.
    for (int16_t s : samples) w.u16(static_cast<uint16_t>(s));
    return out;
}

bool SoundDecoder::decodeToWav(const std::string& path, std::vector<uint8_t>& wav,
                               std::string& error) {
    // This setting holds for the whole process; failures are reported through `error` instead.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* rawFormat = nullptr;
    if (int rc = avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr); rc < 0) {
        error = avError(rc);
        return false;
    }
    // Owned only from here on, as avformat_open_input frees the context itself when it fails.
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (int rc = avformat_find_stream_info(format.get(), nullptr); rc < 0) {
        error = avError(rc);
        return false;
    }
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        error = "no audio stream";
        return false;
    }
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    if (!decoder) {
        error = "out of memory";
        return false;
    }
    // The decoder needs the container's parameters, such as sample rate and codec setup data,
    // before it is opened.
    avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar);
    if (int rc = avcodec_open2(decoder.get(), codec, nullptr); rc < 0) {
        error = avError(rc);
        return false;
    }
    // Some streams give only a channel count, while the resampler needs a real layout; two
    // channels become plain stereo.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&decoder->ch_layout, decoder->ch_layout.nb_channels);

    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* rawSwr = nullptr;
    if (swr_alloc_set_opts2(&rawSwr, &stereo, AV_SAMPLE_FMT_S16, kRate, &decoder->ch_layout,
                            decoder->sample_fmt, decoder->sample_rate, 0, nullptr) < 0 ||
        swr_init(rawSwr) < 0) {
        swr_free(&rawSwr);
        error = "cannot convert its samples";
        return false;
    }
    std::unique_ptr<SwrContext, SwrFreer> swr(rawSwr);
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());

    std::vector<int16_t> samples;
    // 300 * 44100 * 2 = 26,460,000 samples, counting both channels.
    const size_t mostSamples = size_t(kMaxSeconds) * kRate * kChannels;
    bool tooLong = false;
    // Room for the most a sound may hold, taken once: growing the buffer as it fills would hold
    // the old and the new one at the same time.
    samples.reserve(mostSamples + kChannels);
    // The resampler makes all the samples of its input at once, whatever room it is given: it is
    // fed a second of input at a time, so that it never holds more than a second of output. A
    // sound stored at a tiny sample rate makes hours at 44.1 kHz from one packet.
    const int slice = std::max(decoder->sample_rate, 1);
    const int sampleBytes = av_get_bytes_per_sample(decoder->sample_fmt);
    const bool planar = av_sample_fmt_is_planar(decoder->sample_fmt) != 0;
    const int inChannels = std::max(decoder->ch_layout.nb_channels, 1);
    // Planar samples have one pointer per channel, interleaved ones a single pointer for all.
    std::vector<const uint8_t*> planes(size_t(planar ? inChannels : 1));
    // May be called only while samples.size() is at most mostSamples, or the unsigned subtraction
    // would wrap. With the buffer exactly full, `left` is 1: a single further frame sets tooLong,
    // while a sound that ends right at the limit is accepted.
    auto convertSome = [&](const uint8_t** in, int inCount) {
        // No further than one frame past the limit.
        const size_t left = (mostSamples - samples.size()) / kChannels + 1;
        const int room = int(
            std::min<size_t>(size_t(std::max(swr_get_out_samples(swr.get(), inCount), 0)), left));
        if (room <= 0) return;
        size_t at = samples.size();
        // Grows to the estimate, within the reserved room, and is cut back below to what was
        // really converted; an error counts as nothing.
        samples.resize(at + static_cast<size_t>(room) * kChannels);
        uint8_t* outPtr = reinterpret_cast<uint8_t*>(samples.data() + at);
        int got = swr_convert(swr.get(), &outPtr, room, in, inCount);
        samples.resize(at + static_cast<size_t>(std::max(got, 0)) * kChannels);
        if (samples.size() > mostSamples) tooLong = true;
    };
    auto convert = [&](const uint8_t** in, int inCount) {
        if (!in) return convertSome(nullptr, 0);  // what the resampler still holds
        for (int done = 0; done < inCount && !tooLong; done += slice) {
            // For 16-bit stereo, 44100 frames are 176400 bytes on when interleaved, but 88200 in
            // each plane when planar.
            const size_t skip = size_t(done) * size_t(sampleBytes) * (planar ? 1 : inChannels);
            for (size_t p = 0; p < planes.size(); ++p) planes[p] = in[p] + skip;
            convertSome(planes.data(), std::min(slice, inCount - done));
        }
    };
    // One packet may yield several frames or none, so frames are taken until the decoder has no
    // more to give.
    auto drain = [&]() {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
        }
    };
    while (!tooLong && av_read_frame(format.get(), packet.get()) >= 0) {
        // Packets of other streams, and those the decoder refuses, are passed over and reading
        // goes on.
        if (packet->stream_index == stream && avcodec_send_packet(decoder.get(), packet.get()) == 0)
            drain();
        av_packet_unref(packet.get());
    }
    // A null packet makes the decoder release the frames it has held back. The resampler is
    // emptied only after that, since those frames still have to pass through it.
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    if (!tooLong) convert(nullptr, 0);
    if (tooLong) {
        error = SoundDecoder::tooLong();
        return false;
    }
    if (samples.empty()) {
        error = "no samples decoded";
        return false;
    }
    // `wav` is first written here, so the failures above leave the caller's buffer as it was.
    wav = wavImage(samples, kRate, kChannels);
    return !wav.empty();
}

}  // namespace sdl
