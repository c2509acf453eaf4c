#include "Onda.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

void Onda::normalizar(float pico) {
    float m = 0;
    for (float s : muestras) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    float f = pico / m;
    for (float& s : muestras) s *= f;
}

std::vector<uint8_t> Onda::wav() const {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    uint32_t datos = uint32_t(muestras.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    u32(36 + datos);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(uint16_t(canales));
    u32(uint32_t(frecuencia));
    u32(uint32_t(frecuencia * canales * 2));
    u16(uint16_t(canales * 2));
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(datos);
    for (float s : muestras) {
        long v = std::lround(std::max(-1.f, std::min(1.f, s)) * 32767.f);
        u16(uint16_t(int16_t(v)));
    }
    return b;
}

std::vector<uint8_t> Onda::ogg(float calidad, int serie) const {
    std::vector<uint8_t> salida;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, canales, frecuencia, calidad) != 0) {
        vorbis_info_clear(&vi);
        return salida;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serie);

    auto paginas = [&](bool forzar) {
        ogg_page og;
        while (forzar ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            salida.insert(salida.end(), og.header, og.header + og.header_len);
            salida.insert(salida.end(), og.body, og.body + og.body_len);
        }
    };
    ogg_packet cabecera, comentario, codigos;
    vorbis_analysis_headerout(&vd, &vc, &cabecera, &comentario, &codigos);
    ogg_stream_packetin(&os, &cabecera);
    ogg_stream_packetin(&os, &comentario);
    ogg_stream_packetin(&os, &codigos);
    paginas(true);

    const size_t bloque = 4096;
    size_t total = cuadros();
    for (size_t hecho = 0; hecho <= total;) {
        size_t n = std::min(bloque, total - hecho);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; i++)
                for (int c = 0; c < canales; c++) buf[c][i] = muestras[(hecho + i) * size_t(canales) + size_t(c)];
            vorbis_analysis_wrote(&vd, int(n));
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                paginas(false);
            }
        }
        if (n == 0) break;
        hecho += n;
    }
    paginas(true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return salida;
}
