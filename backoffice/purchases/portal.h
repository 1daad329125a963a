#pragma once
// The download of a supplier's NF-e through the national portal's public
// query page, without a browser of our own: the key check, the addresses
// (HTTPS only; the host is a setting), what each loaded page means, the
// captcha picture and the result page's text. "Lançar XML" takes only a
// signed XML file that verifies; the page text is never turned into one.
#include <string>
#include <string_view>
#include <vector>

namespace backoffice::purchases {

// The digits of what was typed ("3524 0511.222..." → "35240511222...").
std::string DigitosDaChave(std::string_view digitado);
// "NFe" + the digits is a valid access key (44 digits, modulo-11 check
// digit, state code, year and month, issuer's CNPJ or CPF).
bool ChaveNFeValida(std::string_view digitos);

inline constexpr const char* kHostPortalPadrao = "www.nfe.fazenda.gov.br";
inline constexpr const char* kChaveInvalida = "Chave Inválida.";
inline constexpr const char* kDigiteCaptcha = "Digite o valor da imagem.";
inline constexpr const char* kNFeInexistente =
    "NF-e INEXISTENTE na base nacional, favor consultar esta NF-e no site da SEFAZ de origem.";

struct EnderecosPortal {
    std::string host = kHostPortalPadrao;
    std::string Consulta() const;
    std::string VisualizacaoCompleta() const;
    std::string Impressao() const;
    std::string Resultado() const;
    std::string Inexistente() const;
};

enum class PaginaPortal { Consulta, VisualizacaoCompleta, Resultado, Inexistente, Outra };
// What a loaded address is; any address not on HTTPS and the portal's host
// is Outra.
PaginaPortal ClassificaPagina(const EnderecosPortal& e, std::string_view url);

// Deletes from each "<" up to the next ">", until no "<" remains.
std::string RetiraTags(std::string texto);
// The result page's body as text: tags and "&nbsp;" removed, and between
// the first and the last line those blank or holding "function",
// "document", "{" or "}" deleted.
std::string TextoDoResultado(const std::string& corpoHtml);
// The captcha image's bytes from the query page's HTML (between the data
// URI start and the token input), empty when there is none.
std::vector<unsigned char> CaptchaDaPagina(const std::string& html);

// The path named for a key's XML: <folder>nfe/xml_entradas/<key>-nfe.xml.
std::string CaminhoXmlDaChave(const std::string& pastaPrograma, const std::string& chave);
// Empty when the file holds a signed XML whose signature and digests
// verify; otherwise why it is refused.
std::string VerificaXmlParaLancar(const std::string& caminho);

}  // namespace backoffice::purchases
