#pragma once
// Free functions shared by every DF-e model (NF-e, NFC-e, MDF-e): the 44-digit
// access key (build, check, format, take apart), the document's numeric
// code, format checks of codes the layouts carry, the hashCSRT of the
// technical responsible, small XML helpers used around the signature and the
// municipality look-ups. None keeps state except the shared municipality list.
// The check functions never raise for malformed input.

#include <platform/sys/datetime.h>

#include <string>
#include <string_view>

namespace fiscal::dfe {

using platform::sys::TDateTime;

// --- access key ---

// cUF(2) YYMM CNPJ/CPF(14) modelo(2) serie(3) numero(9) tpEmis(1), then the
// code as 8 digits (digito -1) or digito(1) and the code as 7, then the check
// digit. A code of -1 counts as 0; 0 is replaced by GerarCodigoDFe(numero, 8);
// below -1 it is written as zeros.
std::string GerarChaveAcesso(int cUF, TDateTime dataEmissao, std::string_view cnpjcpf, int serie,
                             int numero, int tpEmis, int codigo, int modelo, int digito = -1);
// A random code below the number made of `digitos` nines that
// CodigoDFePermitido accepts.
int GerarCodigoDFe(int numero, int digitos);
// False when the code equals the number or one of the 20 forbidden codes of
// that length (a repeated digit, an ascending run wrapping from 9 to 0).
bool CodigoDFePermitido(int codigo, int numero, int digitos);
// Modulus-11 check digit of 43 digits; false when the text is not 43 digits.
bool CalcularDigitoChaveAcesso(std::string_view chave43, int& digito);
bool ValidarChave(std::string_view chave);
// The text from the first digit followed by another digit ("NFe35..." -> "35...").
std::string RemoverPrefixoChave(std::string_view chave);
// Groups of four characters separated by single blanks.
std::string FormatarChaveAcesso(std::string_view chave);
int ExtrairUFChaveAcesso(std::string_view chave);
std::string ExtrairModeloChaveAcesso(std::string_view chave);
int ExtrairSerieChaveAcesso(std::string_view chave);
int ExtrairTipoEmissaoChaveAcesso(std::string_view chave);
int ExtrairCodigoChaveAcesso(std::string_view chave);
int ExtrairDigitoChaveAcesso(std::string_view chave);
std::string ExtrairCNPJCPFChaveAcesso(std::string_view chave);
// "000.000.123" for "123".
std::string FormatarNumeroDocumentoFiscal(std::string_view numero);

// --- code checks ---
bool ValidarCodigoUF(int codigo);
bool ValidarUF(std::string_view uf);
bool ValidarAAMM(std::string_view aamm);
bool ValidarMunicipio(int codigo);
// 1 listed country, 0 unlisted with a right check digit, -1 invalid.
int ValidarCodigoPais(int codigo);
bool ValidarnRE(std::string_view nRE);
bool ValidarnDraw(std::string_view nDraw);
bool ValidarnRECOPI(std::string_view nRECOPI);
bool ValidarNVE(std::string_view nve);
// Service item of the federal list without the point (1401 for 14.01).
bool ValidarListaServicos(int codigo);
bool ValidarModeloRefNF(int modelo, double versao);
bool ValidarISUF(std::string_view isuf);
bool ValidarCNPJ(std::string_view cnpj);
bool ValidarCPF(std::string_view cpf);
// CNPJ when more than 11 digits.
bool ValidarCNPJouCPF(std::string_view documento);
bool ValidarIE(std::string_view ie, std::string_view uf);
bool ValidarGTIN(std::string_view gtin);
// Empty for a valid GTIN, else the reason the layout's validation states.
std::string ValidarGTINMensagem(std::string_view gtin);

// --- other helpers ---

// Base64 of SHA-1 over the token followed by the key, in Windows-1252 (28 characters).
std::string CalcularHashCSRT(std::string_view csrt, std::string_view chave);
// True when the lower-cased text contains "<signature".
bool XmlEstaAssinado(std::string_view xml);
// Value of the attribute ("Id" when empty) after the first "<" + tag.
// Raises EOrviDFeException when a quote is missing.
std::string ExtrairURI(std::string_view xml, std::string_view tag = {},
                       std::string_view atributo = {});
enum class TDigestDFe { Sha1, Sha256, Sha512 };
// The empty XML-DSig template the signature library fills.
std::string MontarSignatureVazia(std::string_view uri, bool incluirX509 = true,
                                 std::string_view namespaceAttr = {}, bool c14nExclusiva = false,
                                 std::string_view idSignatureValueAttr = {},
                                 TDigestDFe digest = TDigestDFe::Sha1);
// The element `tag` with a namespace declaration, preceded by the document's
// XML declaration; empty when the element is absent.
std::string ExtrairGrupoComNamespace(std::string_view xml, std::string_view tag,
                                     std::string_view ns);
// Trimmed number; all digits and ajustar: left-padded with zeros to three.
std::string AjustarNumeroLogradouro(bool ajustar, std::string_view nro);

// --- municipalities ---
// Through one shared IBGE lookup (fiscal/lookups/ibge.h) per folder, whose
// cache file is "OrviIBGE.txt" in `pasta` (the program folder when empty);
// a state missing from the cache is downloaded from the IBGE service. Names
// are compared without regard to case and accents, and a name matches the
// municipalities it begins (the first in name order wins).
int ObterCodigoMunicipio(std::string_view municipio, std::string_view uf, std::string_view pasta);
// Clears both outputs; fills them when the code's state is valid and the list
// has the code. A failing lookup raises EOrviDFeException only when levantar.
void ObterMunicipioPeloCodigo(int codigo, std::string& uf, std::string_view pasta,
                              std::string& municipio, bool levantar);
// Base address of the IBGE service for the shared lookups (tests, proxies).
void DefinirURLBaseIBGE(const std::string& url);

// A state registration as the documents and events carry it: "ISENTO" (any
// case, blanks around) as that word, anything else its digits only, so a
// formatted "110.042.490.114" is written 110042490114 by every writer.
std::string IEDoDocumento(std::string_view ie);

}  // namespace fiscal::dfe
