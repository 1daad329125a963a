/*
 * Text and file helpers behind the download of a supplier's invoice by access key. They reduce
 * typed text to digits, build the portal's addresses and recognise them again, take the captcha
 * picture and the readable text out of page HTML, and decide whether an XML file can be launched.
 * They keep no state between calls; the order comes from the caller, which strips the key before
 * checking it and builds the file's path before verifying it.
 */
#include "backoffice/purchases/portal.h"

#include <fiscal/dfe/dfeutil.h>
#include <platform/cert/crypto.h>
#include <platform/cert/xmlsign.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace backoffice::purchases {

std::string DigitosDaChave(std::string_view digitado) {
    std::string d;
    for (char c : digitado)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// The digits must come already stripped: a key typed in groups of four has 54 characters with its
// spaces and fails on length alone, before ValidarChave is asked.
bool ChaveNFeValida(std::string_view digitos) {
    return digitos.size() == 44 && fiscal::dfe::ValidarChave("NFe" + std::string(digitos));
}

std::string EnderecosPortal::Consulta() const {
    return "https://" + host + "/portal/consulta.aspx?tipoConsulta=completa&tipoConteudo=XbSeqxE8pl8=";
}
std::string EnderecosPortal::VisualizacaoCompleta() const {
    return "https://" + host + "/portal/visualizacaoNFe/completa/Default.aspx";
}
std::string EnderecosPortal::Impressao() const {
    return "https://" + host + "/PORTAL/visualizacaoNFe/completa/impressao.aspx";
}
std::string EnderecosPortal::Resultado() const {
    return "https://" + host + "/portal/consultaCompleta.aspx?tipoConteudo=XbSeqxE8pl8=";
}
std::string EnderecosPortal::Inexistente() const { return "https://" + host + "/portal/inexistente_completa.aspx"; }

// The whole string must match, letter case and query included, so an extra parameter or a fragment
// already makes the page Outra.
PaginaPortal ClassificaPagina(const EnderecosPortal& e, std::string_view url) {
    const std::string u(url);
    if (u == e.Consulta()) return PaginaPortal::Consulta;
    if (u == e.VisualizacaoCompleta()) return PaginaPortal::VisualizacaoCompleta;
    if (u == e.Resultado()) return PaginaPortal::Resultado;
    if (u == e.Inexistente()) return PaginaPortal::Inexistente;
    return PaginaPortal::Outra;
}

std::string RetiraTags(std::string t) {
    for (std::size_t a = t.find('<'); a != std::string::npos; a = t.find('<')) {
        const std::size_t b = t.find('>', a);
        // An unclosed tag takes the rest of the text with it. This case needs its own branch: with
        // "<" at position 0, b - a + 1 would wrap to 0, erase nothing and loop for ever.
        if (b == std::string::npos) {
            t.erase(a);
            break;
        }
        t.erase(a, b - a + 1);
    }
    return t;
}

std::string TextoDoResultado(const std::string& corpo) {
    std::string t = RetiraTags(corpo);
    for (std::size_t p = 0;;) {
        // The search runs on a lower-case copy so that "&NBSP;" is found too. Lowering byte by
        // byte keeps the length, so the position also holds in t.
        std::string baixo = t;
        std::transform(baixo.begin(), baixo.end(), baixo.begin(), [](unsigned char c) { return std::tolower(c); });
        p = baixo.find("&nbsp;");
        if (p == std::string::npos) break;
        t.erase(p, 6);
    }
    std::vector<std::string> linhas;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    std::vector<std::string> fica;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string& l = linhas[i];
        // The last line stays whatever it holds: "A", "" and "{x}" give "A" and "{x}".
        const bool extremo = i + 1 == linhas.size();
        const bool apaga = !extremo && (platform::util::Trim(l).empty() || l.find("function") != std::string::npos ||
                                        l.find("document") != std::string::npos ||
                                        l.find('{') != std::string::npos || l.find('}') != std::string::npos);
        if (!apaga) fica.push_back(l);
    }
    std::string r;
    for (std::size_t i = 0; i < fica.size(); ++i) r += (i ? "\n" : "") + fica[i];
    return r;
}

std::vector<unsigned char> CaptchaDaPagina(const std::string& html) {
    const std::string inicio = "src=\"data:image/png;base64,";
    const std::string fim = "\"> <INPUT id=ctl00_ContentPlaceHolder1_token";
    const std::size_t a = html.find(inicio);
    if (a == std::string::npos) return {};
    const std::size_t b = html.find(fim, a);
    if (b == std::string::npos) return {};
    std::string dados = html.substr(a, b - a);
    // The slice starts at the marker itself, so the marker has to go before the rest can be
    // decoded as base64.
    for (std::size_t p = dados.find(inicio); p != std::string::npos; p = dados.find(inicio)) dados.erase(p, inicio.size());
    const std::string bytes = platform::cert::base64Decode(dados);
    return {bytes.begin(), bytes.end()};
}

std::string CaminhoXmlDaChave(const std::string& pasta, const std::string& chave) {
    std::string p = pasta;
    // "app" and "app/" give the same path; an empty folder gives a relative one.
    if (!p.empty() && p.back() != '/') p += '/';
    return p + "nfe/xml_entradas/" + chave + "-nfe.xml";
}

std::string VerificaXmlParaLancar(const std::string& caminho) {
    // Binary mode hands the bytes to the signature check exactly as they are on disk.
    std::ifstream in(caminho, std::ios::binary);
    if (!in) return "Arquivo XML não encontrado: " + caminho;
    std::stringstream ss;
    ss << in.rdbuf();
    const auto r = platform::cert::verifyXml(ss.str(), {"infNFe", "Id"});
    return r.valid ? std::string() : r.message;
}

}  // namespace backoffice::purchases
