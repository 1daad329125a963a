#pragma once
// Everyday text and document helpers of the back-office forms: padding and
// masks for receipts and files, CPF/CNPJ checks and formatting, small
// clean-ups. Texts are UTF-8; lengths and positions count characters.
#include <string>
#include <string_view>

namespace common {

// Splits the postal-code service's answer ("street, district, city, state,
// code") into its five fields, each trimmed and appended to its output;
// fields after a fifth comma are dropped.
void SeparaEndereco(std::string_view resposta, std::string& logradouro, std::string& bairro, std::string& cidade,
                    std::string& uf, std::string& codigoMunicipio);
// "01001000" -> "01001-000"; five characters or fewer get no dash.
std::string FormataCEP(std::string_view cep);

inline std::string IIfStr(bool flag, std::string_view a, std::string_view b) { return std::string(flag ? a : b); }
inline int IIfInt(bool flag, int a, int b) { return flag ? a : b; }

// Puts `preenchimento` before (Esquerda) or after (Direita) the text until it
// has `tamanho` characters, one fill text per missing character; a longer
// text is never cut. A `tamanho` that is not a number throws
// platform::sys::Exception.
std::string CompletaEsquerda(std::string_view texto, std::string_view tamanho, std::string_view preenchimento);
std::string CompletaDireita(std::string_view texto, std::string_view tamanho, std::string_view preenchimento);

std::string TrocaPontoVirgula(std::string_view texto);   // "." <-> ","
std::string RetiraMascara(std::string_view texto);       // removes . - , / :
std::string RetiraPontuacao(std::string_view texto);     // removes ( ) , - . /
std::string RetiraQuebraLinha(std::string_view texto);   // CR LF -> one blank
// Only the accents of "àâêôûãõáéíóúçü" (and capitals) are removed.
std::string RetiraAcentos(std::string_view texto);
// Upper-cases (a-z only) the first character and each one after a blank.
std::string PrimeiraMaiuscula(std::string_view texto);

// 11 digits without mask. Empty, shorter than 11 or one repeated character:
// false. A non-digit among the first nine throws platform::sys::Exception
// (callers strip the mask first).
bool ValidaCPF(std::string_view cpf);
// Masked (99.999.999/9999-99) or bare. Empty text and the empty mask are
// valid (the field is optional); all zeros is not.
bool ValidaCNPJ(std::string_view cnpj);
// 11 characters -> 999.999.999-99, 14 -> 99.999.999/9999-99, after
// RetiraPontuacao; any other length gives "".
std::string FormataCPFCNPJ(std::string_view documento);
// Origin 0-2 followed by one of the ICMS situations 00 10 20 30 40 41 50 51 60 70 90.
bool ValidaCST(std::string_view cst);
bool AnoBissexto(int ano);

}  // namespace common
