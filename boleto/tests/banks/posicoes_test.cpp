// Each golden remittance checked field by field against the positions the
// bank publishes: every line is matched to its record's table (written from
// the bank's layout, not from the code), the table must cover the record, and
// each field must hold its fixed text, blanks, zeros, digits or a valid date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "harness.h"

namespace boleto::banks_testing {
namespace {

using namespace ::boleto::detail;
using CampoPublicado = ::boleto::detail::Campo;
using enum TipoCampo;

// ---- CNAB 400, the common header and trailer ----
constexpr CampoPublicado kH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Numero, "código da empresa"},          {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "número do banco"},             {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de gravação"},             {101, 7, Brancos, "brancos"},
    {108, 3, Texto, "parâmetro de movimento"},      {111, 7, Numero, "número da remessa"},
    {118, 277, Brancos, "brancos"},                 {395, 6, Fixo, "sequência", "000001"},
};
// Trailer shared by the layouts that leave everything between the type and the sequence blank: 2 +
// 393 = 395 and 395 + 6 = 401, so the table ends at 400. Many Tabela lists point here, so a change
// alters the trailer check of several banks at once. A bank whose trailer carries counts or totals
// has its own table, as kSafraT400 and kInterT400 do. The sequence is Numero, so six digits pass
// whatever their value.
constexpr CampoPublicado kT400[] = {{1, 1, Fixo, "tipo", "9"}, {2, 393, Brancos, "brancos"}, {395, 6, Numero, "sequência"}};

// ---- Itaú CNAB 400: header, records 1, 2, 3, 5, 61 and 62 ----
constexpr CampoPublicado kItauH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 4, Numero, "agência"},                     {31, 2, Zeros, "zeros"},
    {33, 5, Numero, "conta"},                       {38, 1, Numero, "DAC"},
    {39, 8, Brancos, "brancos"},                    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "341"},                  {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de geração"},              {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
constexpr CampoPublicado kItau1[] = {
    {1, 1, Fixo, "tipo", "1"},              {2, 2, Numero, "código de inscrição"}, {4, 14, Numero, "inscrição"},
    {18, 4, Numero, "agência"},             {22, 2, Zeros, "zeros"},               {24, 5, Numero, "conta"},
    {29, 1, Numero, "DAC"},                 {30, 4, Brancos, "brancos"},           {34, 4, Zeros, "instrução"},
    {38, 25, Texto, "uso da empresa"},      {63, 8, Numero, "nosso número"},       {71, 13, Zeros, "moeda"},
    {84, 3, Numero, "carteira"},            {87, 21, Brancos, "uso do banco"},     {108, 1, Fixo, "carteira", "I"},
    {109, 2, Numero, "ocorrência"},         {111, 10, Texto, "documento"},         {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},             {140, 3, Fixo, "banco", "341"},        {143, 5, Zeros, "agência cobradora"},
    {148, 2, Numero, "espécie"},            {150, 1, Texto, "aceite"},             {151, 6, Data6, "emissão"},
    {157, 2, Numero, "instrução 1"},        {159, 2, Numero, "instrução 2"},       {161, 13, Numero, "juros"},
    {174, 6, Numero, "desconto até"},       {180, 13, Numero, "desconto"},         {193, 13, Numero, "IOF"},
    {206, 13, Numero, "abatimento"},        {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CPF/CNPJ"},
    {235, 30, Texto, "nome"},               {265, 10, Brancos, "brancos"},         {275, 40, Texto, "logradouro"},
    {315, 12, Texto, "bairro"},             {327, 8, Numero, "CEP"},               {335, 15, Texto, "cidade"},
    {350, 2, Texto, "UF"},                  {352, 30, Texto, "avalista"},          {382, 4, Brancos, "brancos"},
    {386, 6, Numero, "data de mora"},       {392, 2, Numero, "prazo"},             {394, 1, Brancos, "branco"},
    {395, 6, Numero, "sequência"},
};
// Data8 at 3 to 10 makes a real fine date compulsory: this record passes only for a title that has
// a dated fine. The columns chain as 1, 2, 3 + 8 = 11, 11 + 13 = 24 and 24 + 371 = 395.
constexpr CampoPublicado kItau2[] = {
    {1, 1, Fixo, "tipo", "2"},  {2, 1, Numero, "código da multa"}, {3, 8, Data8, "data da multa"},
    {11, 13, Numero, "multa"}, {24, 371, Brancos, "brancos"},      {395, 6, Numero, "sequência"},
};
// Both key and txId are Texto, so their content is not judged; what the table pins down is that
// nothing spills past column 142, since 143 to 394 must be blank (2 + 77 = 79, 79 + 64 = 143, 143
// + 252 = 395).
constexpr CampoPublicado kItau3[] = {
    {1, 1, Fixo, "tipo", "3"},          {2, 77, Texto, "chave"}, {79, 64, Texto, "txId"},
    {143, 252, Brancos, "brancos"},     {395, 6, Numero, "sequência"},
};
// The second and third discounts at 354 to 391 are Texto on purpose of the check: blanks and
// digits both pass, so the record may be written for the e-mail or the guarantor alone. The tax
// number and CEP are Numero and need digits even when there is nothing to say, zeros being enough.
constexpr CampoPublicado kItau5[] = {
    {1, 1, Fixo, "tipo", "5"},          {2, 120, Texto, "e-mail"},       {122, 2, Numero, "inscrição"},
    {124, 14, Numero, "CPF/CNPJ"},      {138, 40, Texto, "logradouro"},  {178, 12, Texto, "bairro"},
    {190, 8, Numero, "CEP"},            {198, 15, Texto, "cidade"},      {213, 2, Texto, "UF"},
    {215, 139, Brancos, "brancos"},     {354, 6, Texto, "data desconto 2"}, {360, 13, Texto, "desconto 2"},
    {373, 6, Texto, "data desconto 3"}, {379, 13, Texto, "desconto 3"}, {392, 3, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// Two characters identify this record, which is why the lookup in the test tries longer prefixes
// before column 1. Its tax numbers are 15 digits wide against 14 in kItau1, so positions cannot be
// copied between the two tables. The currency text is R$ followed by two blanks, which fills the
// four columns 28 to 31.
constexpr CampoPublicado kItau61[] = {
    {1, 2, Fixo, "tipo", "61"},         {3, 4, Numero, "agência"},        {7, 2, Zeros, "zeros"},
    {9, 5, Numero, "conta"},            {14, 1, Numero, "DAC"},           {15, 3, Numero, "carteira"},
    {18, 8, Numero, "nosso número"},    {26, 1, Numero, "DAC nosso número"}, {27, 1, Fixo, "zero", "0"},
    {28, 4, Fixo, "moeda", "R$  "},     {32, 13, Numero, "valor"},        {45, 10, Texto, "seu número"},
    {55, 6, Data6, "vencimento"},       {61, 2, Numero, "espécie"},       {63, 1, Texto, "aceite"},
    {64, 6, Data6, "emissão"},          {70, 2, Numero, "inscrição"},     {72, 15, Numero, "CPF/CNPJ"},
    {87, 30, Texto, "nome"},            {117, 9, Brancos, "brancos"},     {126, 40, Texto, "logradouro"},
    {166, 12, Texto, "bairro"},         {178, 8, Numero, "CEP"},          {186, 15, Texto, "cidade"},
    {201, 2, Texto, "UF"},              {203, 30, Texto, "avalista"},     {233, 4, Brancos, "brancos"},
    {237, 55, Texto, "local de pagamento"}, {292, 55, Brancos, "brancos"}, {347, 2, Fixo, "inscrição", "01"},
    {349, 15, Numero, "CPF/CNPJ avalista"}, {364, 31, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
// Five messages of 69 columns start at 3: 3 + 5 x 69 = 348, and 47 blanks lead to the sequence at
// 395. A message longer than its slot would shift everything behind it and show up as text in the
// blank stretch or letters in the sequence.
constexpr CampoPublicado kItau62[] = {
    {1, 2, Fixo, "tipo", "62"},       {3, 69, Texto, "mensagem 1"},   {72, 69, Texto, "mensagem 2"},
    {141, 69, Texto, "mensagem 3"},   {210, 69, Texto, "mensagem 4"}, {279, 69, Texto, "mensagem 5"},
    {348, 47, Brancos, "brancos"},    {395, 6, Numero, "sequência"},
};

// ---- Sofisa on Itaú CNAB 400: header, the 444-character detail, messages ----
constexpr CampoPublicado kSofisaH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código de transmissão"},       {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "637"},                  {80, 15, Fixo, "nome do banco", "BANCO SOFISA SA"},
    {95, 6, Data6, "data de gravação"},             {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Column 140 holds 341 although the header of the same remittance holds 637: the title is
// collected through another bank. The test compares the bank code of a CNAB 400 file with the
// header alone, so this table is what checks the detail's code. The 44 digits from 401 are
// optional: a line ends at 400 without them or at 444 with them.
constexpr CampoPublicado kSofisa1[] = {
    {1, 1, Fixo, "tipo", "1"},             {2, 2, Numero, "inscrição"},          {4, 14, Numero, "CNPJ/CPF"},
    {18, 20, Texto, "transmissão"},        {38, 25, Texto, "uso da empresa"},    {63, 11, Zeros, "zeros"},
    {74, 13, Numero, "nosso número"},      {87, 3, Brancos, "brancos"},          {90, 1, Numero, "multa"},
    {91, 13, Numero, "valor da multa"},    {104, 2, Numero, "dias da multa"},    {106, 2, Brancos, "brancos"},
    {108, 1, Fixo, "carteira", "4"},       {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "documento"},
    {121, 6, Data6, "vencimento"},         {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "341"},
    {143, 5, Zeros, "agência"},            {148, 2, Texto, "espécie"},           {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "emissão"},            {157, 2, Numero, "instrução 1"},      {159, 2, Numero, "instrução 2"},
    {161, 13, Numero, "juros"},            {174, 6, Numero, "desconto até"},     {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"},              {206, 13, Numero, "abatimento"},      {219, 2, Numero, "inscrição pagador"},
    {221, 14, Numero, "CNPJ/CPF pagador"}, {235, 40, Texto, "nome"},             {275, 40, Texto, "logradouro"},
    {315, 12, Texto, "bairro"},            {327, 8, Texto, "CEP"},               {335, 15, Texto, "cidade"},
    {350, 2, Texto, "UF"},                 {352, 30, Texto, "nome de novo"},     {382, 10, Brancos, "brancos"},
    {392, 2, Numero, "prazo"},             {394, 1, Fixo, "zero", "0"},          {395, 6, Numero, "sequência"},
    {401, 44, Numero, "chave da NF-e", nullptr, true},
};
// Lines of this record start with 20, yet the key in the lists is just 2: the lookup finds no
// entry for the two-character prefix and falls back to column 1. The zero in column 2 is then
// verified here as its own field. The messages use the same grid as kItau62, five times 69 from
// column 3.
constexpr CampoPublicado kSofisa2[] = {
    {1, 1, Fixo, "tipo", "2"},       {2, 1, Fixo, "zero", "0"},        {3, 69, Texto, "mensagem 1"},
    {72, 69, Texto, "mensagem 2"},   {141, 69, Texto, "mensagem 3"},   {210, 69, Texto, "mensagem 4"},
    {279, 69, Texto, "mensagem 5"},  {348, 47, Brancos, "brancos"},    {395, 6, Numero, "sequência"},
};

// ---- Sofisa on Santander CNAB 400: Sofisa's header, its detail on 033 ----
constexpr CampoPublicado kSofisaSantander1[] = {
    {1, 1, Fixo, "tipo", "1"},             {2, 2, Numero, "inscrição"},          {4, 14, Numero, "CNPJ/CPF"},
    {18, 20, Texto, "transmissão"},        {38, 25, Texto, "uso da empresa"},    {63, 11, Zeros, "zeros"},
    {74, 13, Numero, "nosso número"},      {87, 3, Brancos, "brancos"},          {90, 1, Numero, "multa"},
    {91, 13, Numero, "valor da multa"},    {104, 2, Numero, "dias da multa"},    {106, 2, Brancos, "brancos"},
    {108, 1, Numero, "carteira"},          {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "documento"},
    {121, 6, Data6, "vencimento"},         {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "033"},
    {143, 5, Numero, "agência"},           {148, 2, Texto, "espécie"},           {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "emissão"},            {157, 2, Numero, "instrução 1"},      {159, 2, Fixo, "instrução 2", "00"},
    {161, 13, Numero, "juros"},            {174, 6, Numero, "desconto até"},     {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"},              {206, 13, Numero, "abatimento"},      {219, 2, Numero, "inscrição pagador"},
    {221, 14, Numero, "CNPJ/CPF pagador"}, {235, 30, Texto, "nome"},             {265, 10, Brancos, "brancos"},
    {275, 40, Texto, "logradouro"},        {315, 12, Texto, "bairro"},           {327, 8, Texto, "CEP"},
    {335, 15, Texto, "cidade"},            {350, 2, Texto, "UF"},                {352, 30, Texto, "avalista"},
    {382, 10, Brancos, "brancos"},         {392, 2, Numero, "prazo"},            {394, 1, Fixo, "zero", "0"},
    {395, 6, Numero, "sequência"},         {401, 44, Numero, "chave da NF-e", nullptr, true},
};

// ---- HSBC CNAB 400: header and detail ----
constexpr CampoPublicado kHsbcH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 1, Fixo, "zero", "0"},                     {28, 4, Numero, "agência"},
    {32, 2, Fixo, "sub-conta", "55"},               {34, 4, Numero, "agência"},
    {38, 7, Numero, "conta"},                       {45, 2, Brancos, "brancos"},
    {47, 30, Texto, "empresa"},                     {77, 3, Fixo, "banco", "399"},
    {80, 15, Fixo, "nome", "HSBC           "},      {95, 6, Data6, "data"},
    {101, 5, Fixo, "densidade", "01600"},           {106, 3, Fixo, "unidade", "BPI"},
    {109, 2, Brancos, "brancos"},                   {111, 7, Fixo, "layout", "LANCV08"},
    {118, 277, Brancos, "brancos"},                 {395, 6, Fixo, "sequência", "000001"},
};
// Three discounts live in two places: dates at 74 and 91 with 11-digit amounts, and the third at
// 174 with a 13-digit amount. The agency is repeated at 19 and 25 around the fixed 55. Column 206
// is Texto because it may carry a rebate or a fine, so its content goes unchecked. Registration
// type is fixed at 02.
constexpr CampoPublicado kHsbc1[] = {
    {1, 1, Fixo, "tipo", "1"},             {2, 2, Fixo, "inscrição", "02"},      {4, 14, Numero, "CNPJ"},
    {18, 1, Fixo, "zero", "0"},            {19, 4, Numero, "agência"},           {23, 2, Fixo, "sub-conta", "55"},
    {25, 4, Numero, "agência"},            {29, 7, Numero, "conta"},             {36, 2, Brancos, "brancos"},
    {38, 25, Texto, "controle"},           {63, 11, Numero, "nosso número"},     {74, 6, Numero, "desconto 1"},
    {80, 11, Numero, "valor 1"},           {91, 6, Numero, "desconto 2"},        {97, 11, Numero, "valor 2"},
    {108, 1, Fixo, "carteira", "1"},       {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "documento"},
    {121, 6, Data6, "vencimento"},         {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "399"},
    {143, 5, Zeros, "agência cobradora"},  {148, 2, Texto, "espécie"},           {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "emissão"},            {157, 2, Numero, "instrução 1"},      {159, 2, Numero, "instrução 2"},
    {161, 13, Numero, "juros"},            {174, 6, Numero, "desconto 3"},       {180, 13, Numero, "valor 3"},
    {193, 13, Numero, "IOF"},              {206, 13, Texto, "abatimento/multa"}, {219, 2, Numero, "inscrição pagador"},
    {221, 14, Numero, "CPF/CNPJ"},         {235, 40, Texto, "nome"},             {275, 38, Texto, "endereço"},
    {313, 2, Brancos, "brancos"},          {315, 12, Texto, "bairro"},           {327, 8, Numero, "CEP"},
    {335, 15, Texto, "cidade"},            {350, 2, Texto, "UF"},                {352, 39, Texto, "avalista"},
    {391, 1, Texto, "bloqueto"},           {392, 2, Texto, "protesto"},          {394, 1, Fixo, "moeda", "9"},
    {395, 6, Numero, "sequência"},
};

// ---- Safra CNAB 240: headers, segments P, Q, R, trailers ----
constexpr CampoPublicado kSafraArquivo240[] = {
    {1, 3, Fixo, "banco", "422"},   {4, 4, Fixo, "lote", "0000"},    {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"},     {18, 1, Numero, "inscrição"},    {19, 14, Numero, "CNPJ"},
    {33, 20, Brancos, "brancos"},   {53, 5, Numero, "agência"},      {58, 1, Brancos, "branco"},
    {59, 12, Numero, "conta"},      {71, 1, Numero, "dígito"},       {72, 1, Brancos, "branco"},
    {73, 30, Texto, "empresa"},     {103, 30, Fixo, "banco", "BANCO SAFRA S/A               "},
    {133, 10, Brancos, "brancos"},  {143, 1, Fixo, "remessa", "1"},  {144, 8, Data8, "data"},
    {152, 6, Numero, "hora"},       {158, 6, Numero, "sequência"},   {164, 3, Fixo, "versão", "087"},
    {167, 5, Fixo, "densidade", "01600"}, {172, 69, Brancos, "brancos"},
};
// From the company's tax number on, this header sits one column to the right of the file header:
// the number has 15 digits here (19 to 33) against 14 there, so the agency starts at 54 instead of
// 53. The same one-column shift recurs in other 240 layouts below and is easy to lose when copying
// rows.
constexpr CampoPublicado kSafraLote240[] = {
    {1, 3, Fixo, "banco", "422"},   {4, 4, Fixo, "lote", "0001"},    {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"},  {10, 2, Fixo, "serviço", "01"},  {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "045"}, {17, 1, Brancos, "branco"},      {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},       {34, 20, Brancos, "brancos"},    {54, 5, Numero, "agência"},
    {59, 1, Brancos, "branco"},     {60, 12, Numero, "conta"},       {72, 1, Numero, "dígito"},
    {73, 1, Brancos, "branco"},     {74, 30, Texto, "empresa"},      {104, 80, Brancos, "brancos"},
    {184, 8, Numero, "remessa"},    {192, 8, Data8, "data"},         {200, 8, Numero, "crédito"},
    {208, 33, Brancos, "brancos"},
};
// Expands to the seven fields that open each detail segment, columns 1 to 17, so a table using it
// must go on at column 18. The argument is a string literal because it becomes the fixed text of
// column 14. There is no trailing comma in the expansion; the table supplies it.
#define MV_SAFRA_SEGMENTO(letra)                                                                         \
    {1, 3, Fixo, "banco", "422"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "3"},           \
        {9, 5, Numero, "registro do lote"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, \
        {16, 2, Numero, "movimento"}
// Our-number takes the 20 columns 38 to 57 as free text, so its inner structure is not checked
// here. Interest and discount dates are Numero, which lets eight zeros stand for none, while due
// and issue dates are Data8 and must exist.
constexpr CampoPublicado kSafraP[] = {
    MV_SAFRA_SEGMENTO("P"),
    {18, 5, Numero, "agência"},         {23, 1, Texto, "dígito da agência"}, {24, 12, Numero, "conta"},
    {36, 1, Numero, "dígito"},          {37, 1, Brancos, "branco"},          {38, 20, Texto, "nosso número"},
    {58, 1, Texto, "carteira"},         {59, 1, Numero, "cadastramento"},    {60, 1, Numero, "documento"},
    {61, 1, Numero, "tipo"},            {62, 1, Numero, "distribuição"},     {63, 15, Texto, "documento"},
    {78, 8, Data8, "vencimento"},       {86, 15, Numero, "valor"},           {101, 5, Numero, "agência"},
    {106, 1, Brancos, "branco"},        {107, 2, Numero, "espécie"},         {109, 1, Texto, "aceite"},
    {110, 8, Data8, "emissão"},         {118, 1, Numero, "juros"},           {119, 8, Numero, "data de juros"},
    {127, 15, Numero, "valor de juros"}, {142, 1, Numero, "desconto"},       {143, 8, Numero, "data de desconto"},
    {151, 15, Numero, "desconto"},      {166, 15, Numero, "IOF"},            {181, 15, Numero, "abatimento"},
    {196, 25, Texto, "uso da empresa"}, {221, 1, Numero, "protesto"},        {222, 2, Numero, "dias de protesto"},
    {224, 1, Texto, "baixa"},           {225, 3, Numero, "dias de baixa"},   {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "contrato"},       {240, 1, Brancos, "branco"},
};
// The CEP is published as two fields, five digits at 129 and a three-digit suffix at 134, which
// together fill the same eight columns that other tables check as one. Unlike many segment Q
// tables, this one names the bank at 210 and repeats the our-number at 213.
constexpr CampoPublicado kSafraQ[] = {
    MV_SAFRA_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},    {19, 15, Numero, "CNPJ/CPF"},  {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},     {114, 15, Texto, "bairro"},    {129, 5, Numero, "CEP"},
    {134, 3, Numero, "sufixo"},      {137, 15, Texto, "cidade"},    {152, 2, Texto, "UF"},
    {154, 1, Numero, "inscrição do avalista"}, {155, 15, Numero, "CNPJ/CPF do avalista"},
    {170, 40, Texto, "avalista"},    {210, 3, Fixo, "banco", "422"}, {213, 20, Texto, "nosso número"},
    {233, 8, Brancos, "brancos"},
};
// Second and third discounts must be empty: a fixed 0 code followed by 23 zeros, twice (18 + 24 =
// 42, 42 + 24 = 66). A remittance that began to send those discounts would fail here until the
// table describes them.
constexpr CampoPublicado kSafraR[] = {
    MV_SAFRA_SEGMENTO("R"),
    {18, 1, Fixo, "desconto 2", "0"}, {19, 23, Zeros, "zeros"},        {42, 1, Fixo, "desconto 3", "0"},
    {43, 23, Zeros, "zeros"},         {66, 1, Numero, "multa"},        {67, 8, Numero, "data da multa"},
    {75, 15, Numero, "valor da multa"}, {90, 10, Brancos, "brancos"},  {100, 80, Texto, "mensagens"},
    {180, 61, Brancos, "brancos"},
};
#undef MV_SAFRA_SEGMENTO
// The 92 digits from 24 are checked as one block. They have the width of four pairs of a 6-digit
// count and a 17-digit amount, 4 x 23 = 92, the split that kABCTLote240 spells out. Digits are all
// that is asked, so the totals are not compared with the details.
constexpr CampoPublicado kSafraTLote240[] = {
    {1, 3, Fixo, "banco", "422"}, {4, 4, Fixo, "lote", "0001"},   {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"},   {18, 6, Numero, "registros"},   {24, 92, Numero, "carteiras"},
    {116, 125, Brancos, "brancos"},
};

// ---- Safra CNAB 400: header, detail, trailer ----
constexpr CampoPublicado kSafraH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 5, Numero, "agência"},                     {32, 9, Numero, "conta"},
    {41, 6, Brancos, "brancos"},                    {47, 30, Texto, "empresa"},
    {77, 3, Fixo, "banco", "422"},                  {80, 15, Fixo, "nome", "BANCO SAFRA    "},
    {95, 6, Data6, "data"},                         {101, 291, Brancos, "brancos"},
    {392, 3, Numero, "remessa"},                    {395, 6, Fixo, "sequência", "000001"},
};
// The remittance number at 392 takes three of the columns other layouts leave to other data, and
// it recurs at 392 in this bank's header and trailer. The bank code appears twice, at 140 and 389.
// The neighbourhood has ten columns plus two blanks, so a 12-character one would be caught at 325.
constexpr CampoPublicado kSafra1[] = {
    {1, 1, Fixo, "tipo", "1"},            {2, 2, Numero, "inscrição"},       {4, 14, Numero, "CNPJ"},
    {18, 5, Numero, "agência"},           {23, 9, Numero, "conta"},          {32, 6, Brancos, "brancos"},
    {38, 25, Texto, "controle"},          {63, 9, Numero, "nosso número"},   {72, 14, Brancos, "brancos"},
    {86, 6, Texto, "data de juros"},      {92, 10, Brancos, "brancos"},      {102, 1, Fixo, "IOF", "0"},
    {103, 2, Fixo, "moeda", "00"},        {105, 1, Brancos, "branco"},       {106, 2, Numero, "terceira instrução"},
    {108, 1, Texto, "carteira"},          {109, 2, Numero, "ocorrência"},    {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"},        {127, 13, Numero, "valor"},        {140, 3, Fixo, "banco", "422"},
    {143, 5, Zeros, "agência cobradora"}, {148, 2, Texto, "espécie"},        {150, 1, Texto, "aceite"},
    {151, 6, Data6, "emissão"},           {157, 2, Numero, "instrução 1"},   {159, 2, Numero, "instrução 2"},
    {161, 13, Numero, "juros"},           {174, 6, Numero, "desconto até"},  {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"},             {206, 13, Texto, "abatimento/multa"}, {219, 2, Numero, "inscrição pagador"},
    {221, 14, Numero, "CPF/CNPJ"},        {235, 40, Texto, "nome"},          {275, 40, Texto, "endereço"},
    {315, 10, Texto, "bairro"},           {325, 2, Brancos, "brancos"},      {327, 8, Texto, "CEP"},
    {335, 15, Texto, "cidade"},           {350, 2, Texto, "UF"},             {352, 30, Texto, "avalista"},
    {382, 3, Numero, "dias de baixa"},    {385, 3, Brancos, "brancos"},      {388, 1, Numero, "tipo de desconto"},
    {389, 3, Fixo, "banco", "422"},       {392, 3, Numero, "remessa"},       {395, 6, Numero, "sequência"},
};
// Count at 369, total at 377, remittance number at 392 and sequence at 395: 2 + 367 = 369, 369 + 8
// = 377, 377 + 15 = 392, 392 + 3 = 395. They only have to be digits; nothing here adds up the
// titles.
constexpr CampoPublicado kSafraT400[] = {
    {1, 1, Fixo, "tipo", "9"},       {2, 367, Brancos, "brancos"}, {369, 8, Numero, "quantidade"},
    {377, 15, Numero, "valor total"}, {392, 3, Numero, "remessa"}, {395, 6, Numero, "sequência"},
};

// ---- Caixa CNAB 400: header, detail (1) and messages (2) ----
constexpr CampoPublicado kCaixaH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 4, Numero, "agência"},                     {31, 7, Texto, "beneficiário"},
    {38, 9, Brancos, "brancos"},                    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "104"},                  {80, 15, Fixo, "nome do banco", "C ECON FEDERAL "},
    {95, 6, Data6, "data de gravação"},             {101, 3, Texto, "versão"},
    {104, 286, Brancos, "brancos"},                 {390, 5, Numero, "remessa"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Agency and beneficiary form one 10-digit field at 18, while the header splits them. The fine has
// a date at 352 and a 10-digit amount at 358 inside the record, so no companion record carries it.
// Its date is Numero: 000000 passes when there is no fine.
constexpr CampoPublicado kCaixa1[] = {
    {1, 1, Fixo, "tipo", "1"},            {2, 2, Numero, "inscrição"},         {4, 14, Numero, "CNPJ/CPF"},
    {18, 10, Numero, "agência e beneficiário"}, {28, 2, Numero, "emissão"},     {30, 2, Zeros, "comissão"},
    {32, 25, Texto, "uso da empresa"},    {57, 2, Numero, "modalidade"},       {59, 15, Numero, "nosso número"},
    {74, 3, Brancos, "brancos"},          {77, 1, Numero, "juros"},            {78, 6, Numero, "data de juros"},
    {84, 1, Numero, "desconto"},          {85, 22, Brancos, "brancos"},        {107, 2, Fixo, "carteira", "01"},
    {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "documento"},       {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "104"},      {143, 5, Zeros, "agência"},
    {148, 2, Numero, "espécie"},          {150, 1, Texto, "aceite"},           {151, 6, Data6, "emissão"},
    {157, 2, Numero, "instrução 1"},      {159, 2, Numero, "instrução 2"},     {161, 13, Numero, "juros"},
    {174, 6, Numero, "data desconto"},    {180, 13, Numero, "desconto"},       {193, 13, Numero, "IOF"},
    {206, 13, Numero, "abatimento"},      {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CNPJ/CPF"},
    {235, 40, Texto, "nome"},             {275, 40, Texto, "endereço"},        {315, 12, Texto, "bairro"},
    {327, 8, Numero, "CEP"},              {335, 15, Texto, "cidade"},          {350, 2, Texto, "UF"},
    {352, 6, Numero, "data da multa"},    {358, 10, Numero, "multa"},          {368, 22, Texto, "avalista"},
    {390, 2, Numero, "instrução 3"},      {392, 2, Numero, "prazo"},           {394, 1, Fixo, "moeda", "1"},
    {395, 6, Numero, "sequência"},
};
// The message record repeats the columns that tie it to its title: registration at 2 to 17,
// modality and our-number at 57 to 73, wallet at 107, occurrence at 109 and bank at 140 are where
// kCaixa1 has them. Only their form is checked, not that both records hold equal values. Messages
// fill 143 to 382 as a single 240-column text.
constexpr CampoPublicado kCaixa2[] = {
    {1, 1, Fixo, "tipo", "2"},        {2, 2, Numero, "inscrição"},      {4, 14, Numero, "CNPJ/CPF"},
    {18, 4, Numero, "agência"},       {22, 7, Texto, "beneficiário"},   {29, 28, Brancos, "brancos"},
    {57, 2, Numero, "modalidade"},    {59, 15, Numero, "nosso número"}, {74, 33, Brancos, "brancos"},
    {107, 2, Fixo, "carteira", "01"}, {109, 2, Numero, "ocorrência"},   {111, 29, Brancos, "brancos"},
    {140, 3, Fixo, "banco", "104"},   {143, 240, Texto, "mensagens"},   {383, 12, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};

// ---- Bradesco CNAB 400 types 1, 2 and 7 ----
constexpr CampoPublicado kBradesco1[] = {
    {1, 1, Fixo, "tipo", "1"},           {2, 19, Zeros, "débito"},          {21, 1, Zeros, "zero"},
    {22, 3, Numero, "carteira"},         {25, 5, Numero, "agência"},        {30, 7, Numero, "conta"},
    {37, 1, Texto, "dígito da conta"},   {38, 25, Texto, "seu número"},     {63, 3, Zeros, "banco"},
    {66, 1, Numero, "campo de multa"},   {67, 4, Numero, "multa"},          {71, 11, Numero, "nosso número"},
    {82, 1, Texto, "dígito"},            {83, 10, Numero, "desconto dia"},  {93, 1, Numero, "emissão"},
    {94, 1, Brancos, "branco"},          {95, 10, Brancos, "operação"},     {105, 1, Brancos, "rateio"},
    {106, 1, Fixo, "aviso", "2"},        {107, 2, Brancos, "brancos"},      {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "documento"},       {121, 6, Data6, "vencimento"},     {127, 13, Numero, "valor"},
    {140, 8, Zeros, "cobradora"},        {148, 2, Numero, "espécie"},       {150, 1, Fixo, "identificação", "N"},
    {151, 6, Data6, "emissão"},          {157, 4, Numero, "instruções"},    {161, 13, Numero, "juros dia"},
    {174, 6, Numero, "data desconto"},   {180, 13, Numero, "desconto"},     {193, 13, Numero, "IOF"},
    {206, 13, Numero, "abatimento"},     {219, 2, Numero, "inscrição"},     {221, 14, Numero, "CNPJ/CPF"},
    {235, 40, Texto, "nome"},            {275, 40, Texto, "endereço"},      {315, 12, Texto, "mensagem 1"},
    {327, 8, Numero, "CEP"},             {335, 60, Texto, "avalista"},      {395, 6, Numero, "sequência"},
    {401, 44, Numero, "chave da NF-e", nullptr, true},
};// Bocom BBM type 1: Bradesco's with its own positions.
// Compared with kBradesco1, columns 63 to 65 hold 237 instead of zeros, 94 holds N instead of a
// blank, and 106 is blank instead of 2. The guarantor area is split too: 15 digits, 2 blanks and
// 43 of text cover the same 60 columns 335 to 394. The CEP is Texto, so it need not be all digits.
constexpr CampoPublicado kBocom1[] = {
    {1, 1, Fixo, "tipo", "1"},           {2, 19, Zeros, "débito"},          {21, 1, Zeros, "zero"},
    {22, 3, Numero, "carteira"},         {25, 5, Numero, "agência"},        {30, 7, Numero, "conta"},
    {37, 1, Texto, "dígito da conta"},   {38, 25, Texto, "seu número"},     {63, 3, Fixo, "banco", "237"},
    {66, 1, Numero, "campo de multa"},   {67, 4, Numero, "multa"},          {71, 11, Numero, "nosso número"},
    {82, 1, Texto, "dígito"},            {83, 10, Numero, "desconto dia"},  {93, 1, Numero, "emissão"},
    {94, 1, Fixo, "débito", "N"},          {95, 10, Brancos, "operação"},     {105, 1, Brancos, "rateio"},
    {106, 1, Brancos, "aviso"},        {107, 2, Brancos, "brancos"},      {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "documento"},       {121, 6, Data6, "vencimento"},     {127, 13, Numero, "valor"},
    {140, 8, Zeros, "cobradora"},        {148, 2, Numero, "espécie"},       {150, 1, Fixo, "identificação", "N"},
    {151, 6, Data6, "emissão"},          {157, 4, Numero, "instruções"},    {161, 13, Numero, "juros dia"},
    {174, 6, Numero, "data desconto"},   {180, 13, Numero, "desconto"},     {193, 13, Numero, "IOF"},
    {206, 13, Numero, "abatimento"},     {219, 2, Numero, "inscrição"},     {221, 14, Numero, "CNPJ/CPF"},
    {235, 40, Texto, "nome"},            {275, 40, Texto, "endereço"},      {315, 12, Texto, "mensagem 1"},
    {327, 8, Texto, "CEP as held"},             {335, 15, Numero, "CNPJ/CPF do avalista"}, {350, 2, Brancos, "brancos"}, {352, 43, Texto, "avalista"},      {395, 6, Numero, "sequência"},
    {401, 44, Numero, "chave da NF-e", nullptr, true},
};
// Four messages of 80 columns run from 2 to 321, then come discounts 2 and 3. From 367 the record
// repeats wallet, agency, account and our-number to name its title. Three lists share this table:
// kBradesco400, kBocom400 and kMoneyPlus400v2, so a change must suit each of them.
constexpr CampoPublicado kBradesco2[] = {
    {1, 1, Fixo, "tipo", "2"},         {2, 80, Texto, "mensagem 2"},       {82, 80, Texto, "mensagem 3"},
    {162, 80, Texto, "mensagem 4"},    {242, 80, Texto, "mensagem 5"},     {322, 6, Numero, "data desconto 2"},
    {328, 13, Numero, "desconto 2"},   {341, 6, Numero, "data desconto 3"}, {347, 13, Numero, "desconto 3"},
    {360, 7, Brancos, "brancos"},      {367, 3, Numero, "carteira"},       {370, 5, Numero, "agência"},
    {375, 7, Numero, "conta"},         {382, 1, Texto, "dígito da conta"}, {383, 11, Numero, "nosso número"},
    {394, 1, Texto, "dígito"},         {395, 6, Numero, "sequência"},
};
// The closing 28 columns, 367 to 394, are laid out as in kBradesco2: 3 + 5 + 7 + 1 + 11 + 1 = 28.
// Everything between the state and that block, 77 to 366, must be blank. The same three lists that
// share kBradesco2 share this one.
constexpr CampoPublicado kBradesco7[] = {
    {1, 1, Fixo, "tipo", "7"},       {2, 45, Texto, "endereço"},       {47, 8, Numero, "CEP"},
    {55, 20, Texto, "cidade"},       {75, 2, Texto, "UF"},             {77, 290, Brancos, "brancos"},
    {367, 3, Numero, "carteira"},    {370, 5, Numero, "agência"},      {375, 7, Numero, "conta"},
    {382, 1, Texto, "dígito"},       {383, 11, Numero, "nosso número"}, {394, 1, Texto, "dígito"},
    {395, 6, Numero, "sequência"},
};

// ---- Money Plus CNAB 400 type 1: Bradesco's with its own positions ----
constexpr CampoPublicado kMoneyPlus1[] = {
    {1, 1, Fixo, "tipo", "1"},           {2, 19, Zeros, "débito"},          {21, 1, Zeros, "zero"},
    {22, 3, Numero, "carteira"},         {25, 5, Numero, "agência"},        {30, 7, Numero, "conta"},
    {37, 1, Texto, "dígito da conta"},   {38, 15, Texto, "seu número"},     {53, 10, Brancos, "brancos"},
    {63, 3, Numero, "banco"},            {66, 1, Numero, "campo de multa"}, {67, 4, Numero, "multa"},
    {71, 11, Numero, "nosso número"},    {82, 1, Texto, "dígito"},          {83, 10, Numero, "desconto dia"},
    {93, 1, Texto, "emissão"},           {94, 1, Texto, "débito"},          {95, 10, Brancos, "operação"},
    {105, 1, Brancos, "rateio"},         {106, 1, Texto, "aviso"},          {107, 2, Texto, "modalidade"},
    {109, 2, Numero, "ocorrência"},      {111, 10, Texto, "documento"},     {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},          {140, 8, Zeros, "cobradora"},      {148, 2, Texto, "espécie (blank when unknown)"},
    {150, 1, Fixo, "identificação", "N"}, {151, 6, Data6, "emissão"},       {157, 4, Texto, "instruções"},
    {161, 13, Numero, "juros"},          {174, 6, Numero, "data desconto"}, {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"},            {206, 13, Numero, "abatimento"},   {219, 2, Numero, "inscrição"},
    {221, 14, Numero, "CNPJ/CPF"},       {235, 40, Texto, "nome"},          {275, 40, Texto, "endereço"},
    {315, 12, Texto, "mensagem 1"},      {327, 8, Texto, "CEP"},            {335, 1, Numero, "tipo do avalista"},
    {336, 14, Numero, "avalista"},       {350, 40, Texto, "nome do avalista"}, {390, 5, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},       {401, 44, Numero, "chave da NF-e", nullptr, true},
};

// Version 2: no guarantor in 335-394 (it has its type 7).
constexpr CampoPublicado kMoneyPlus1v2[] = {
    {1, 1, Fixo, "tipo", "1"},           {2, 19, Zeros, "débito"},          {21, 1, Zeros, "zero"},
    {22, 3, Numero, "carteira"},         {25, 5, Numero, "agência"},        {30, 7, Numero, "conta"},
    {37, 1, Texto, "dígito da conta"},   {38, 15, Texto, "seu número"},     {53, 10, Brancos, "brancos"},
    {63, 3, Fixo, "banco", "274"},       {66, 1, Numero, "campo de multa"}, {67, 4, Numero, "multa"},
    {71, 11, Numero, "nosso número"},    {82, 1, Texto, "dígito"},          {83, 10, Numero, "desconto dia"},
    {93, 1, Brancos, "emissão"},         {94, 1, Brancos, "débito"},        {95, 10, Brancos, "operação"},
    {105, 1, Brancos, "rateio"},         {106, 1, Brancos, "aviso"},        {107, 2, Fixo, "modalidade", "01"},
    {109, 2, Numero, "ocorrência"},      {111, 10, Texto, "documento"},     {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},          {140, 8, Zeros, "cobradora"},      {148, 2, Texto, "espécie"},
    {150, 1, Fixo, "identificação", "N"}, {151, 6, Data6, "emissão"},       {157, 4, Brancos, "instruções"},
    {161, 13, Numero, "juros"},          {174, 6, Numero, "data desconto"}, {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"},            {206, 13, Numero, "abatimento"},   {219, 2, Numero, "inscrição"},
    {221, 14, Numero, "CNPJ/CPF"},       {235, 40, Texto, "nome"},          {275, 40, Texto, "endereço"},
    {315, 12, Texto, "mensagem 1"},      {327, 8, Texto, "CEP"},            {335, 60, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},       {401, 44, Numero, "chave da NF-e", nullptr, true},
};

// ---- CNAB 240, the common headers and trailers (bank 237) ----
constexpr CampoPublicado kHArquivo240[] = {
    {1, 3, Numero, "banco"},        {4, 4, Fixo, "lote", "0000"},       {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"},          {18, 1, Numero, "inscrição"},       {19, 14, Numero, "CNPJ"},
    {33, 20, Texto, "convênio"},         {53, 5, Numero, "agência"},         {58, 1, Texto, "dígito"},
    {59, 14, Texto, "conta"},            {73, 30, Texto, "empresa"},         {103, 30, Texto, "banco"},
    {133, 10, Brancos, "brancos"},       {143, 1, Fixo, "remessa", "1"},     {144, 8, Data8, "data"},
    {152, 6, Numero, "hora"},            {158, 6, Numero, "sequência"},      {164, 3, Fixo, "versão", "084"},
    {167, 5, Fixo, "densidade", "06250"}, {172, 69, Texto, "complemento"},
};
// The bank code is merely Numero because kBradesco240 serves remittances of two banks, 237 and
// 274; the test itself compares columns 1 to 3 of each 240 line with the code of the golden.
// Writing a fixed code here would break the other bank's case. Both message slots must stay blank.
constexpr CampoPublicado kHLote240[] = {
    {1, 3, Numero, "banco"},    {4, 4, Fixo, "lote", "0001"},    {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"},   {10, 2, Fixo, "serviço", "01"},  {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "042"},  {17, 1, Brancos, "branco"},      {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},        {34, 20, Texto, "convênio"},     {54, 5, Numero, "agência"},
    {59, 1, Texto, "dígito"},        {60, 14, Texto, "conta"},        {74, 30, Texto, "empresa"},
    {104, 40, Brancos, "mensagem 1"}, {144, 40, Brancos, "mensagem 2"}, {184, 8, Numero, "remessa"},
    {192, 8, Data8, "data"},         {200, 8, Zeros, "crédito"},      {208, 33, Brancos, "brancos"},
};
// Batch trailer shared by kBradesco240, kItau240 and kCitiBank240. Only the first wallet carries a
// count and an amount; the other three must be zeros, 3 x 23 = 69 columns from 47. The blanks are
// listed as 8 and 117 columns, which together reach from 116 to 240.
constexpr CampoPublicado kTLote240[] = {
    {1, 3, Numero, "banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"},   {18, 6, Numero, "registros"}, {24, 6, Numero, "títulos"},
    {30, 17, Numero, "valor"},    {47, 69, Zeros, "outras carteiras"}, {116, 8, Brancos, "brancos"},
    {124, 117, Brancos, "brancos"},
};
// File trailer shared by five lists, among them kSafra240 and kABCBrasil240, so the bank code
// stays Numero and the test supplies the actual value. The batch count is fixed at 000001: a
// golden with two batches would fail here, and also in the tables that fix the batch number at
// 0001.
constexpr CampoPublicado kTArquivo240[] = {
    {1, 3, Numero, "banco"}, {4, 4, Fixo, "lote", "9999"},     {8, 1, Fixo, "registro", "9"},
    {9, 9, Brancos, "brancos"},   {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "registros"},
    {30, 6, Zeros, "contas"},     {36, 205, Brancos, "brancos"},
};

// ---- Bradesco CNAB 240 segments P, Q and R ----
#define MV_INICIO_SEGMENTO(letra)                                                                  \
    {1, 3, Numero, "banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "3"},    \
        {9, 5, Numero, "registro do lote"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, \
        {16, 2, Numero, "movimento"}
// Columns 38 to 57, one 20-column our-number in several other layouts, are broken up here: wallet
// 3, zeros 5, number 11, digit 1. The digit is Texto because it need not be numeric. Cadastral and
// document codes at 59 and 60 are pinned to 1.
constexpr CampoPublicado kBradescoP[] = {
    MV_INICIO_SEGMENTO("P"),
    {18, 5, Numero, "agência"},     {23, 1, Texto, "dígito da agência"}, {24, 12, Numero, "conta"},
    {36, 1, Texto, "dígito da conta"}, {37, 1, Brancos, "branco"},       {38, 3, Numero, "carteira"},
    {41, 5, Zeros, "zeros"},        {46, 11, Numero, "nosso número"},    {57, 1, Texto, "dígito"},
    {58, 1, Numero, "característica"}, {59, 1, Fixo, "cadastramento", "1"}, {60, 1, Fixo, "documento", "1"},
    {61, 1, Numero, "emissão"},     {62, 1, Numero, "distribuição"},     {63, 15, Texto, "documento"},
    {78, 8, Data8, "vencimento"},   {86, 15, Numero, "valor"},           {101, 5, Zeros, "agência cobradora"},
    {106, 1, Zeros, "dígito"},      {107, 2, Numero, "espécie"},         {109, 1, Texto, "aceite"},
    {110, 8, Data8, "emissão"},     {118, 1, Numero, "código de juros"}, {119, 8, Numero, "data de juros"},
    {127, 15, Numero, "juros"},     {142, 1, Numero, "código de desconto"}, {143, 8, Numero, "data de desconto"},
    {151, 15, Numero, "desconto"},  {166, 15, Numero, "IOF"},            {181, 15, Numero, "abatimento"},
    {196, 25, Texto, "seu número"}, {221, 1, Numero, "protesto"},        {222, 2, Numero, "dias de protesto"},
    {224, 1, Numero, "baixa"},      {225, 3, Numero, "dias para baixa"}, {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "contrato"},   {240, 1, Brancos, "branco"},
};
// The guarantor's registration type is fixed at 0, yet the number next to it only has to be digits
// and the name is free text. The CEP is checked as one field of eight digits.
constexpr CampoPublicado kBradescoQ[] = {
    MV_INICIO_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},    {19, 15, Numero, "CNPJ/CPF"},  {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},     {114, 15, Texto, "bairro"},    {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"},      {152, 2, Texto, "UF"},         {154, 1, Fixo, "inscrição do avalista", "0"},
    {155, 15, Numero, "avalista"},   {170, 40, Texto, "nome do avalista"}, {210, 3, Zeros, "banco"},
    {213, 20, Brancos, "nosso número no banco"}, {233, 8, Brancos, "brancos"},
};
// Each discount is a code, a date and an amount, 1 + 8 + 15 = 24 columns, so the blocks start at
// 18, 42 and 66, the last one being the fine. Dates are Numero so that zeros can stand for an
// unused block. The message areas must be blank: text there is a failure, not an ignored extra.
constexpr CampoPublicado kBradescoR[] = {
    MV_INICIO_SEGMENTO("R"),
    {18, 1, Numero, "desconto 2"},  {19, 8, Numero, "data 2"},     {27, 15, Numero, "valor 2"},
    {42, 1, Numero, "desconto 3"},  {43, 8, Numero, "data 3"},     {51, 15, Numero, "valor 3"},
    {66, 1, Numero, "multa"},       {67, 8, Numero, "data da multa"}, {75, 15, Numero, "valor da multa"},
    {90, 10, Brancos, "informação"}, {100, 28, Brancos, "mensagens"}, {128, 8, Zeros, "débito"},
    {136, 4, Brancos, "brancos"},   {140, 40, Brancos, "brancos"}, {180, 20, Brancos, "brancos"},
    {200, 8, Zeros, "ocorrência"},  {208, 3, Zeros, "banco"},      {211, 5, Zeros, "agência"},
    {216, 1, Brancos, "branco"},    {217, 12, Zeros, "conta"},     {229, 1, Brancos, "branco"},
    {230, 1, Brancos, "branco"},    {231, 1, Fixo, "aviso", "3"},  {232, 9, Brancos, "brancos"},
};

// ---- Itaú CNAB 240 (bank 341, layout versions 040 and 030) ----
constexpr CampoPublicado kItauArquivo240[] = {
    {1, 3, Fixo, "banco", "341"},       {4, 4, Fixo, "lote", "0000"},      {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"},         {18, 1, Numero, "inscrição"},      {19, 14, Numero, "CNPJ"},
    {33, 20, Brancos, "brancos"},       {53, 5, Numero, "agência"},        {58, 1, Brancos, "branco"},
    {59, 12, Numero, "conta"},          {71, 1, Brancos, "branco"},        {72, 1, Numero, "DAC"},
    {73, 30, Texto, "empresa"},         {103, 30, Texto, "banco"},         {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"},     {144, 8, Data8, "data"},           {152, 6, Numero, "hora"},
    {158, 6, Numero, "sequência"},      {164, 3, Fixo, "versão", "040"},   {167, 5, Fixo, "densidade", "00000"},
    {172, 54, Brancos, "brancos"},      {226, 3, Fixo, "zeros", "000"},    {229, 12, Brancos, "brancos"},
};
// Account and check digit are separated by a blank at 72, the digit itself being at 73; in the
// file header the same pair sits at 71 and 72. Both messages are one blank stretch of 80 columns.
constexpr CampoPublicado kItauLote240[] = {
    {1, 3, Fixo, "banco", "341"},    {4, 4, Fixo, "lote", "0001"},    {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"},   {10, 2, Fixo, "serviço", "01"},  {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "030"},  {17, 1, Brancos, "branco"},      {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},        {34, 20, Brancos, "brancos"},    {54, 5, Numero, "agência"},
    {59, 1, Brancos, "branco"},      {60, 12, Numero, "conta"},       {72, 1, Brancos, "branco"},
    {73, 1, Numero, "DAC"},          {74, 30, Texto, "empresa"},      {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "remessa"},     {192, 8, Data8, "data"},         {200, 8, Zeros, "crédito"},
    {208, 33, Brancos, "brancos"},
};
// The four-digit agency and five-digit account are padded by explicit fields: a 0 before the
// agency, seven zeros before the account and a blank before the digit. Codes at 118 and 142 are
// pinned to 0 even though a date and an amount follow each. The document has ten columns plus five
// blanks, so a longer one shows up at 73.
constexpr CampoPublicado kItauP[] = {
    MV_INICIO_SEGMENTO("P"),
    {18, 1, Fixo, "zero", "0"},       {19, 4, Numero, "agência"},       {23, 1, Brancos, "branco"},
    {24, 7, Zeros, "zeros"},          {31, 5, Numero, "conta"},         {36, 1, Brancos, "branco"},
    {37, 1, Numero, "DAC"},           {38, 3, Numero, "carteira"},      {41, 8, Numero, "nosso número"},
    {49, 1, Numero, "DAC nosso número"}, {50, 8, Brancos, "brancos"},   {58, 5, Zeros, "zeros"},
    {63, 10, Texto, "documento"},     {73, 5, Brancos, "brancos"},      {78, 8, Data8, "vencimento"},
    {86, 15, Numero, "valor"},        {101, 5, Zeros, "agência cobradora"}, {106, 1, Fixo, "zero", "0"},
    {107, 2, Numero, "espécie"},      {109, 1, Texto, "aceite"},        {110, 8, Data8, "emissão"},
    {118, 1, Fixo, "zero", "0"},      {119, 8, Numero, "data de juros"}, {127, 15, Numero, "juros"},
    {142, 1, Fixo, "zero", "0"},      {143, 8, Numero, "data de desconto"}, {151, 15, Numero, "desconto"},
    {166, 15, Numero, "IOF"},         {181, 15, Numero, "abatimento"},  {196, 25, Texto, "seu número"},
    {221, 1, Numero, "protesto"},     {222, 2, Numero, "dias de protesto"}, {224, 1, Numero, "baixa"},
    {225, 2, Numero, "dias para baixa"}, {227, 13, Zeros, "zeros"},     {240, 1, Brancos, "branco"},
};
// Names are limited to 30 columns followed by 10 blanks, both for the payer and the guarantor,
// where other segment Q tables allow 40. The guarantor's number is Texto because it is passed as
// typed and may hold punctuation or blanks.
constexpr CampoPublicado kItauQ[] = {
    MV_INICIO_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},   {19, 15, Numero, "CNPJ/CPF"},    {34, 30, Texto, "nome"},
    {64, 10, Brancos, "brancos"},   {74, 40, Texto, "endereço"},     {114, 15, Texto, "bairro"},
    {129, 8, Numero, "CEP"},        {137, 15, Texto, "cidade"},      {152, 2, Texto, "UF"},
    {154, 1, Numero, "inscrição do avalista"}, {155, 15, Texto, "avalista como digitado"},
    {170, 30, Texto, "nome do avalista"}, {200, 10, Brancos, "brancos"}, {210, 3, Zeros, "zeros"},
    {213, 28, Brancos, "brancos"},
};
// Discount codes at 18 and 42 are pinned to 0 while their dates and amounts may be non-zero
// digits. After the fine, 90 to 199 must be blank, so this segment carries no messages.
constexpr CampoPublicado kItauR[] = {
    MV_INICIO_SEGMENTO("R"),
    {18, 1, Fixo, "zero", "0"},     {19, 8, Numero, "data 2"},       {27, 15, Numero, "valor 2"},
    {42, 1, Fixo, "zero", "0"},     {43, 8, Numero, "data 3"},       {51, 15, Numero, "valor 3"},
    {66, 1, Numero, "multa"},       {67, 8, Numero, "data da multa"}, {75, 15, Numero, "valor da multa"},
    {90, 110, Brancos, "brancos"},  {200, 16, Zeros, "zeros"},       {216, 1, Brancos, "branco"},
    {217, 12, Zeros, "zeros"},      {229, 2, Brancos, "brancos"},    {231, 1, Fixo, "zero", "0"},
    {232, 9, Brancos, "brancos"},
};

// ---- Caixa CNAB 240 (bank 104, layout versions 050 and 030) ----
constexpr CampoPublicado kCaixaArquivo240[] = {
    {1, 3, Fixo, "banco", "104"},        {4, 4, Fixo, "lote", "0000"},      {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"},          {18, 1, Numero, "inscrição"},      {19, 14, Numero, "CNPJ"},
    {33, 20, Zeros, "zeros"},            {53, 5, Numero, "agência"},        {58, 1, Numero, "dígito"},
    {59, 7, Numero, "beneficiário"},     {66, 7, Zeros, "uso da Caixa"},    {73, 30, Texto, "empresa"},
    {103, 30, Fixo, "banco", "CAIXA ECONOMICA FEDERAL       "},            {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"},      {144, 8, Data8, "data"},           {152, 6, Numero, "hora"},
    {158, 6, Numero, "sequência"},       {164, 3, Fixo, "versão", "050"},   {167, 5, Zeros, "densidade"},
    {172, 20, Brancos, "reservado"},     {192, 20, Texto, "situação"},      {212, 29, Brancos, "brancos"},
};
// Columns 12 and 13 must be zeros here, whereas many batch headers in this file want blanks; a
// space there fails. The beneficiary code comes at 34 and a six-digit agreement at 60, each
// followed by zeros up to the next field (34 + 7 = 41, 41 + 13 = 54).
constexpr CampoPublicado kCaixaLote240[] = {
    {1, 3, Fixo, "banco", "104"},    {4, 4, Fixo, "lote", "0001"},     {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"},   {10, 2, Fixo, "serviço", "01"},   {12, 2, Zeros, "zeros"},
    {14, 3, Fixo, "versão", "030"},  {17, 1, Brancos, "branco"},       {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},        {34, 7, Numero, "beneficiário"},  {41, 13, Zeros, "zeros"},
    {54, 5, Numero, "agência"},      {59, 1, Numero, "dígito"},        {60, 6, Numero, "convênio"},
    {66, 8, Zeros, "modelo"},        {74, 30, Texto, "empresa"},       {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "remessa"},     {192, 8, Data8, "data"},          {200, 8, Zeros, "crédito"},
    {208, 33, Brancos, "brancos"},
};
// Two wallets of zeros follow the simple one, 2 x 23 = 46 columns from 47, and the rest is blank
// from 93. That differs from kTLote240, which wants zeros up to 115, so the two cannot be swapped.
constexpr CampoPublicado kCaixaTLote240[] = {
    {1, 3, Fixo, "banco", "104"}, {4, 4, Fixo, "lote", "0001"},   {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"},   {18, 6, Numero, "registros"},   {24, 6, Numero, "títulos"},
    {30, 17, Numero, "valor"},    {47, 46, Zeros, "caucionados e descontados"}, {93, 148, Brancos, "brancos"},
};
// Columns 30 to 240 are blank here, while kTArquivo240 wants zeros at 30 to 35; that is the reason
// for a separate table. kSicob240 uses it too, both lists belonging to bank 104.
constexpr CampoPublicado kCaixaTArquivo240[] = {
    {1, 3, Fixo, "banco", "104"}, {4, 4, Fixo, "lote", "9999"},      {8, 1, Fixo, "registro", "9"},
    {9, 9, Brancos, "brancos"},   {18, 6, Fixo, "lotes", "000001"},  {24, 6, Numero, "registros"},
    {30, 211, Brancos, "brancos"},
};
// The 20 columns before the wallet hold three things: zeros from the preceding block end at 40,
// modality takes 41 and 42, and the our-number 43 to 57. The document number has 11 columns, with
// four blanks behind it. The document code is pinned to 2.
constexpr CampoPublicado kCaixaP[] = {
    MV_INICIO_SEGMENTO("P"),
    {18, 5, Numero, "agência"},        {23, 1, Numero, "dígito"},          {24, 7, Numero, "beneficiário"},
    {31, 10, Zeros, "uso da Caixa"},   {41, 2, Numero, "modalidade"},      {43, 15, Numero, "nosso número"},
    {58, 1, Fixo, "carteira", "1"},    {59, 1, Fixo, "cadastramento", "1"}, {60, 1, Fixo, "documento", "2"},
    {61, 2, Numero, "emissão"},        {63, 11, Texto, "documento"},       {74, 4, Brancos, "brancos"},
    {78, 8, Data8, "vencimento"},      {86, 15, Numero, "valor"},          {101, 6, Zeros, "agência cobradora"},
    {107, 2, Numero, "espécie"},       {109, 1, Texto, "aceite"},          {110, 8, Data8, "emissão"},
    {118, 1, Numero, "juros"},         {119, 8, Numero, "data de juros"},  {127, 15, Numero, "juros"},
    {142, 1, Numero, "desconto"},      {143, 8, Numero, "data desconto"},  {151, 15, Numero, "desconto"},
    {166, 15, Numero, "IOF"},          {181, 15, Numero, "abatimento"},    {196, 25, Texto, "seu número"},
    {221, 1, Numero, "protesto"},      {222, 2, Numero, "dias"},           {224, 1, Numero, "baixa"},
    {225, 3, Numero, "dias para baixa"}, {228, 2, Fixo, "moeda", "09"},    {230, 10, Zeros, "uso da Caixa"},
    {240, 1, Brancos, "branco"},
};
// Column 210 is Texto, so the correspondent bank may be blank, zeros or a code. The guarantor's
// type and number are Numero and need zeros, not blanks, when there is no guarantor.
constexpr CampoPublicado kCaixaQ[] = {
    MV_INICIO_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},   {19, 15, Numero, "CNPJ/CPF"},   {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},    {114, 15, Texto, "bairro"},     {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"},     {152, 2, Texto, "UF"},          {154, 1, Numero, "inscrição do avalista"},
    {155, 15, Numero, "avalista"},  {170, 40, Texto, "nome do avalista"}, {210, 3, Texto, "banco correspondente"},
    {213, 28, Brancos, "brancos"},
};
// Discounts 2 and 3 must be zeros throughout, 2 x 24 = 48 columns. After the messages an e-mail
// takes 180 to 229, a place many other segment R tables keep blank.
constexpr CampoPublicado kCaixaR[] = {
    MV_INICIO_SEGMENTO("R"),
    {18, 48, Zeros, "descontos 2 e 3"}, {66, 1, Numero, "multa"},       {67, 8, Numero, "data da multa"},
    {75, 15, Numero, "valor da multa"}, {90, 10, Brancos, "brancos"},   {100, 80, Texto, "mensagens"},
    {180, 50, Texto, "e-mail"},         {230, 11, Brancos, "brancos"},
};

// ---- Caixa SICOB CNAB 240 (file version 030, batch 020) and CNAB 400 ----
constexpr CampoPublicado kSicobArquivo240[] = {
    {1, 3, Fixo, "banco", "104"},      {4, 4, Fixo, "lote", "0000"},        {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"},        {18, 1, Numero, "inscrição"},        {19, 14, Numero, "CNPJ"},
    {33, 4, Numero, "agência"},        {37, 11, Numero, "beneficiário"},    {48, 1, Numero, "dígito"},
    {49, 4, Brancos, "brancos"},       {53, 5, Numero, "agência"},          {58, 1, Numero, "dígito da agência"},
    {59, 12, Numero, "conta"},         {71, 1, Numero, "dígito da conta"},  {72, 1, Numero, "dígito ag/conta"},
    {73, 30, Texto, "empresa"},        {103, 40, Fixo, "banco", "CAIXA ECONOMICA FEDERAL                 "},
    {143, 1, Fixo, "remessa", "1"},    {144, 8, Data8, "data"},             {152, 6, Numero, "hora"},
    {158, 6, Numero, "sequência"},     {164, 3, Fixo, "versão", "030"},     {167, 5, Zeros, "densidade"},
    {172, 20, Brancos, "reservado"},   {192, 20, Texto, "situação"},        {212, 29, Brancos, "brancos"},
};
// The 20 columns of the agreement split into 4 + 11 + 1 + 4: agency, beneficiary, digit and
// blanks, starting at 34. The file header has the same split one column earlier, at 33. The agency
// therefore appears twice, at 34 and at 54 with five digits.
constexpr CampoPublicado kSicobLote240[] = {
    {1, 3, Fixo, "banco", "104"},      {4, 4, Fixo, "lote", "0001"},        {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"},     {10, 2, Fixo, "serviço", "01"},      {12, 2, Zeros, "zeros"},
    {14, 3, Fixo, "versão", "020"},    {17, 1, Brancos, "branco"},          {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},          {34, 4, Numero, "agência"},          {38, 11, Numero, "beneficiário"},
    {49, 1, Numero, "dígito"},         {50, 4, Brancos, "brancos"},         {54, 5, Numero, "agência"},
    {59, 1, Numero, "dígito da agência"}, {60, 12, Numero, "conta"},        {72, 1, Numero, "dígito da conta"},
    {73, 1, Numero, "dígito ag/conta"}, {74, 30, Texto, "empresa"},         {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "remessa"},       {192, 8, Data8, "data"},             {200, 8, Zeros, "crédito"},
    {208, 33, Brancos, "brancos"},
};
// The our-number is 11 digits aligned to the right of its 20-column area, 9 blanks at 38 and the
// number at 47. Columns 230 to 240 are blank, where kCaixaP has ten zeros and one blank.
constexpr CampoPublicado kSicobP[] = {
    MV_INICIO_SEGMENTO("P"),
    {18, 5, Numero, "agência"},        {23, 1, Numero, "dígito"},           {24, 12, Numero, "conta"},
    {36, 1, Numero, "dígito da conta"}, {37, 1, Numero, "dígito ag/conta"}, {38, 9, Brancos, "brancos"},
    {47, 11, Numero, "nosso número"},  {58, 1, Fixo, "carteira", "1"},      {59, 1, Fixo, "cadastramento", "1"},
    {60, 1, Fixo, "documento", "2"},   {61, 2, Numero, "emissão"},          {63, 11, Texto, "documento"},
    {74, 4, Brancos, "brancos"},       {78, 8, Data8, "vencimento"},        {86, 15, Numero, "valor"},
    {101, 6, Zeros, "agência cobradora"}, {107, 2, Numero, "espécie"},      {109, 1, Texto, "aceite"},
    {110, 8, Data8, "emissão"},        {118, 1, Numero, "juros"},           {119, 8, Numero, "data de juros"},
    {127, 15, Numero, "juros"},        {142, 1, Numero, "desconto"},        {143, 8, Numero, "data desconto"},
    {151, 15, Numero, "desconto"},     {166, 15, Numero, "IOF"},            {181, 15, Numero, "abatimento"},
    {196, 25, Texto, "seu número"},    {221, 1, Numero, "protesto"},        {222, 2, Numero, "dias"},
    {224, 1, Numero, "baixa"},         {225, 3, Numero, "dias para baixa"}, {228, 2, Fixo, "moeda", "09"},
    {230, 11, Brancos, "brancos"},
};
// The guarantor's type is Texto and may be left blank, but the number beside it still needs
// digits. From 210 to the end everything is blank, so no correspondent bank is accepted.
constexpr CampoPublicado kSicobQ[] = {
    MV_INICIO_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},   {19, 15, Numero, "CNPJ/CPF"},   {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},    {114, 15, Texto, "bairro"},     {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"},     {152, 2, Texto, "UF"},          {154, 1, Texto, "inscrição do avalista"},
    {155, 15, Numero, "avalista"},  {170, 40, Texto, "nome do avalista"}, {210, 31, Brancos, "brancos"},
};
// The unused discounts must be blanks, not the zeros kCaixaR asks for in the same 48 columns.
// Nothing after the fine is allowed either: 90 + 151 = 241 closes the record.
constexpr CampoPublicado kSicobR[] = {
    MV_INICIO_SEGMENTO("R"),
    {18, 48, Brancos, "brancos"},   {66, 1, Numero, "multa"},       {67, 8, Numero, "data da multa"},
    {75, 15, Numero, "valor da multa"}, {90, 151, Brancos, "brancos"},
};
// Count and amount of the simple wallet must be zeros even when the batch has titles, the next
// wallet must be blanks, and the third zeros again: 24 + 23 = 47, 47 + 23 = 70, 70 + 23 = 93.
// Filling in real totals here would fail the check.
constexpr CampoPublicado kSicobTLote240[] = {
    {1, 3, Fixo, "banco", "104"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"},   {18, 6, Numero, "registros"}, {24, 23, Zeros, "títulos e valor"},
    {47, 23, Brancos, "brancos"}, {70, 23, Zeros, "descontados"}, {93, 148, Brancos, "brancos"},
};
// The beneficiary is one 16-digit field at 27, not an agency plus a code as in kCaixaH400, and
// there is no version field: 101 to 389 must be blank.
constexpr CampoPublicado kSicobH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 16, Numero, "beneficiário"},               {43, 4, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},             {77, 3, Fixo, "banco", "104"},
    {80, 15, Fixo, "nome do banco", "C ECON FEDERAL "}, {95, 6, Data6, "data de gravação"},
    {101, 289, Brancos, "brancos"},                 {390, 5, Numero, "remessa"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The type is Numero instead of a fixed text because kSicob400 uses this one table for records 1
// and 7; the lookup has already matched column 1 by then. The CEP is TextoDireita, a kind Conferir
// does not judge, so a short or blank CEP passes.
constexpr CampoPublicado kSicob1[] = {
    {1, 1, Numero, "tipo"},               {2, 2, Numero, "inscrição"},         {4, 14, Numero, "CNPJ/CPF"},
    {18, 16, Numero, "beneficiário"},     {34, 2, Brancos, "brancos"},         {36, 2, Zeros, "permanência"},
    {38, 25, Texto, "uso da empresa"},    {63, 10, Numero, "nosso número"},    {73, 1, Texto, "dígito"},
    {74, 3, Brancos, "brancos"},          {77, 30, Texto, "mensagem"},         {107, 2, Numero, "carteira"},
    {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "documento"},       {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "104"},      {143, 5, Zeros, "agência"},
    {148, 2, Numero, "espécie"},          {150, 1, Texto, "aceite"},           {151, 6, Data6, "emissão"},
    {157, 2, Numero, "instrução 1"},      {159, 2, Numero, "instrução 2"},     {161, 13, Numero, "juros"},
    {174, 6, Numero, "data desconto"},    {180, 13, Numero, "desconto"},       {193, 13, Numero, "IOF"},
    {206, 13, Numero, "abatimento"},      {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CNPJ/CPF"},
    {235, 40, Texto, "nome"},             {275, 40, Texto, "endereço"},        {315, 12, Texto, "bairro"},
    {327, 8, TextoDireita, "CEP"},        {335, 15, Texto, "cidade"},          {350, 2, Texto, "UF"},
    {352, 6, Numero, "data de juros"},    {358, 10, Numero, "multa"},          {368, 22, Texto, "sacador"},
    {390, 2, Zeros, "zeros"},             {392, 2, Numero, "prazo"},           {394, 1, Fixo, "moeda", "1"},
    {395, 6, Numero, "sequência"},
};

// ---- Banco do Brasil CNAB 240 (bank 001, layout version 30) ----
#define MV_INICIO_BB(letra)                                                                        \
    {1, 3, Numero, "banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "3"},    \
        {9, 5, Numero, "sequência"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, \
        {16, 2, Numero, "movimento"}
// The agreement area of 20 columns is made of 9 digits, the fixed 0014, wallet, variation and two
// blanks: 9 + 4 + 2 + 3 + 2 = 20. CSP at 223 is required text.
constexpr CampoPublicado kBBArquivo240[] = {
    {1, 3, Numero, "banco"},     {4, 4, Fixo, "lote", "0000"},         {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"},       {18, 1, Numero, "inscrição"},         {19, 14, Numero, "CNPJ"},
    {33, 9, Numero, "convênio"},      {42, 4, Fixo, "cobrança", "0014"},    {46, 2, Numero, "carteira"},
    {48, 3, Numero, "variação"},      {51, 2, Brancos, "brancos"},          {53, 5, Numero, "agência"},
    {58, 1, Texto, "dígito"},         {59, 12, Numero, "conta"},            {71, 1, Texto, "dígito da conta"},
    {72, 1, Brancos, "branco"},       {73, 30, Texto, "empresa"},           {103, 30, Texto, "nome do banco"},
    {133, 10, Brancos, "brancos"},    {143, 1, Fixo, "remessa", "1"},       {144, 8, Data8, "data"},
    {152, 6, Numero, "hora"},         {158, 6, Numero, "sequência"},        {164, 3, Fixo, "versão", "030"},
    {167, 5, Zeros, "densidade"},     {172, 20, Brancos, "reservado"},      {192, 20, Zeros, "zeros"},
    {212, 11, Brancos, "brancos"},    {223, 3, Fixo, "CSP", "CSP"},         {226, 3, Zeros, "zeros"},
    {229, 12, Brancos, "brancos"},
};
// The agreement parts come in the same order as in the file header but one column later, because
// the tax number is one digit wider. Columns 52 and 53 must be blank here: a file marked there as
// a trial would fail.
constexpr CampoPublicado kBBLote240[] = {
    {1, 3, Numero, "banco"},    {4, 4, Fixo, "lote", "0001"},      {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"},   {10, 2, Fixo, "serviço", "01"},    {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "020"},  {17, 1, Brancos, "branco"},        {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},        {34, 9, Numero, "convênio"},       {43, 4, Fixo, "cobrança", "0014"},
    {47, 2, Numero, "carteira"},     {49, 3, Numero, "variação"},       {52, 2, Brancos, "homologação"},
    {54, 5, Numero, "agência"},      {59, 1, Texto, "dígito"},          {60, 12, Numero, "conta"},
    {72, 1, Texto, "dígito da conta"}, {73, 1, Brancos, "branco"},      {74, 30, Texto, "empresa"},
    {104, 80, Brancos, "mensagens"}, {184, 8, Numero, "remessa"},       {192, 8, Data8, "data"},
    {200, 8, Zeros, "crédito"},      {208, 33, Brancos, "brancos"},
};
// The mora code is Texto, so a letter or digit passes, and the days before write-off are Texto as
// well, allowing blanks. The write-off code itself is pinned to 0. The check digits of agency and
// account are Texto because they need not be numeric.
constexpr CampoPublicado kBBP[] = {
    MV_INICIO_BB("P"),
    {18, 5, Numero, "agência"},       {23, 1, Texto, "dígito"},          {24, 12, Numero, "conta"},
    {36, 1, Texto, "dígito da conta"}, {37, 1, Brancos, "branco"},       {38, 20, Texto, "nosso número"},
    {58, 1, Numero, "carteira"},      {59, 1, Fixo, "cadastramento", "1"}, {60, 1, Numero, "documento"},
    {61, 2, Numero, "emissão"},       {63, 15, Texto, "documento"},      {78, 8, Data8, "vencimento"},
    {86, 15, Numero, "valor"},        {101, 5, Zeros, "agência cobradora"}, {106, 1, Brancos, "dígito"},
    {107, 2, Numero, "espécie"},      {109, 1, Texto, "aceite"},         {110, 8, Data8, "emissão"},
    {118, 1, Texto, "código de mora"}, {119, 8, Numero, "data de mora"}, {127, 15, Numero, "mora"},
    {142, 1, Numero, "desconto"},     {143, 8, Numero, "data do desconto"}, {151, 15, Numero, "valor do desconto"},
    {166, 15, Numero, "IOF"},         {181, 15, Numero, "abatimento"},   {196, 25, Texto, "seu número"},
    {221, 1, Numero, "protesto"},     {222, 2, Numero, "dias de protesto"}, {224, 1, Fixo, "baixa", "0"},
    {225, 3, Texto, "dias para baixa"}, {228, 2, Fixo, "moeda", "09"},   {230, 10, Zeros, "contrato"},
    {240, 1, Brancos, "branco"},
};
// Guarantor type and number need digits, zeros included, while the name may be blank. The
// correspondent bank must be three zeros and the rest of the line blank.
constexpr CampoPublicado kBBQ[] = {
    MV_INICIO_BB("Q"),
    {18, 1, Numero, "inscrição"},   {19, 15, Numero, "CNPJ/CPF"},   {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},    {114, 15, Texto, "bairro"},     {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"},     {152, 2, Texto, "UF"},          {154, 1, Numero, "tipo do avalista"},
    {155, 15, Numero, "avalista"},  {170, 40, Texto, "nome do avalista"}, {210, 3, Zeros, "banco"},
    {213, 28, Brancos, "brancos"},
};
// A single 40-column message follows the fine; the next 60 columns must be blank, so a second
// message would be reported at 140. The debit data, 200 to 231, are zeros listed as two fields of
// 8 and 24.
constexpr CampoPublicado kBBR[] = {
    MV_INICIO_BB("R"),
    {18, 1, Numero, "desconto 2"},  {19, 8, Numero, "data 2"},      {27, 15, Numero, "valor 2"},
    {42, 1, Numero, "desconto 3"},  {43, 8, Numero, "data 3"},      {51, 15, Numero, "valor 3"},
    {66, 1, Numero, "multa"},       {67, 8, Numero, "data da multa"}, {75, 15, Numero, "valor da multa"},
    {90, 10, Brancos, "brancos"},   {100, 40, Texto, "mensagem"},   {140, 60, Brancos, "brancos"},
    {200, 8, Zeros, "zeros"},       {208, 24, Zeros, "zeros"},      {232, 9, Brancos, "brancos"},
};
// The totals of all wallets must be zeros, 92 columns from 24, which means that this trailer
// states no count and no amount; only the number of records at 18 is given.
constexpr CampoPublicado kBBTLote240[] = {
    {1, 3, Numero, "banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"},   {18, 6, Numero, "registros"}, {24, 92, Zeros, "totais"},
    {116, 125, Brancos, "brancos"},
};
// Laid out like kCaixaTArquivo240, blank from 30 onward, but with the bank code left to the test's
// own comparison against the golden.
constexpr CampoPublicado kBBTArquivo240[] = {
    {1, 3, Numero, "banco"}, {4, 4, Fixo, "lote", "9999"},     {8, 1, Fixo, "registro", "9"},
    {9, 9, Brancos, "brancos"},   {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "registros"},
    {30, 211, Brancos, "brancos"},
};
#undef MV_INICIO_BB

// ---- Banco do Brasil CNAB 400 ----
constexpr CampoPublicado kBBH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 4, Numero, "agência"},                     {31, 1, Texto, "dígito"},
    {32, 8, Numero, "conta"},                       {40, 1, Texto, "dígito da conta"},
    {41, 6, Numero, "convênio"},                    {47, 30, Texto, "empresa"},
    {77, 3, Numero, "banco"},                       {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data"},                         {101, 7, Numero, "remessa"},
    {108, 22, Brancos, "brancos"},                  {130, 7, Texto, "convênio líder"},
    {137, 258, Brancos, "brancos"},                 {395, 6, Fixo, "sequência", "000001"},
};
// Columns 102 to 400 are the same in records 7 and 1, so they are written once. A table must end
// at column 101 before using this: kBB7 gets there with 95 + 7 = 102 and kBB1 with 89 + 13 = 102.
// A change to the tail affects both records.
#define MV_BB400_CAUDA                                                                                  \
    {102, 5, Texto, "tipo de cobrança"}, {107, 2, Numero, "carteira"}, {109, 2, Numero, "comando"},     \
        {111, 10, Texto, "documento"}, {121, 6, Data6, "vencimento"}, {127, 13, Numero, "valor"},        \
        {140, 3, Fixo, "banco", "001"}, {143, 4, Zeros, "agência"}, {147, 1, Brancos, "branco"},         \
        {148, 2, Numero, "espécie"}, {150, 1, Texto, "aceite"}, {151, 6, Data6, "emissão"},             \
        {157, 4, Numero, "instruções"}, {161, 13, Numero, "juros"}, {174, 6, Numero, "data desconto"},   \
        {180, 13, Numero, "desconto"}, {193, 13, Numero, "IOF"}, {206, 13, Numero, "abatimento"},       \
        {219, 2, Numero, "inscrição"}, {221, 14, Numero, "CNPJ/CPF"}, {235, 37, Texto, "nome"},          \
        {272, 3, Brancos, "brancos"}, {275, 40, Texto, "endereço"}, {315, 12, Texto, "bairro"},         \
        {327, 8, Numero, "CEP"}, {335, 15, Texto, "cidade"}, {350, 2, Texto, "UF"},                      \
        {352, 40, Texto, "mensagem"}, {392, 2, Texto, "dias"}, {394, 1, Texto, "parcial"},              \
        {395, 6, Numero, "sequência"}
// For seven-digit agreements, with a 17-digit our-number and no check digit for it. The extra
// agreement digit pushes the customer's number to 39, one column later than in kBB1. The shared
// tail continues at 102.
constexpr CampoPublicado kBB7[] = {
    {1, 1, Fixo, "tipo", "7"},       {2, 2, Numero, "inscrição"},     {4, 14, Numero, "CNPJ"},
    {18, 4, Numero, "agência"},      {22, 1, Texto, "dígito"},        {23, 8, Numero, "conta"},
    {31, 1, Texto, "dígito da conta"}, {32, 7, Numero, "convênio"},   {39, 25, Texto, "seu número"},
    {64, 17, Numero, "nosso número"}, {81, 4, Zeros, "zeros"},        {85, 3, Brancos, "brancos"},
    {88, 1, Texto, "avalista"},      {89, 3, Brancos, "brancos"},     {92, 3, Numero, "variação"},
    {95, 7, Zeros, "zeros"},         MV_BB400_CAUDA,
};
// For six-digit agreements: the our-number has 11 columns plus a check digit, and both are Texto,
// so letters or blanks pass there. Thirteen zeros at 89 fill up to the shared tail.
constexpr CampoPublicado kBB1[] = {
    {1, 1, Fixo, "tipo", "1"},       {2, 2, Numero, "inscrição"},     {4, 14, Numero, "CNPJ"},
    {18, 4, Numero, "agência"},      {22, 1, Texto, "dígito"},        {23, 8, Numero, "conta"},
    {31, 1, Texto, "dígito da conta"}, {32, 6, Numero, "convênio"},   {38, 25, Texto, "seu número"},
    {63, 11, Texto, "nosso número"}, {74, 1, Texto, "dígito"},        {75, 4, Zeros, "zeros"},
    {79, 3, Brancos, "brancos"},     {82, 1, Texto, "avalista"},      {83, 3, Brancos, "brancos"},
    {86, 3, Numero, "variação"},     {89, 13, Zeros, "zeros"},        MV_BB400_CAUDA,
};
#undef MV_BB400_CAUDA
// The key 599 has three characters; the lists for this bank hold no plain 5, so a line starting
// with any other 5xx is reported as having no published record. The fine's date is Numero, which
// lets zeros through.
constexpr CampoPublicado kBB599[] = {
    {1, 3, Fixo, "tipo", "599"}, {4, 1, Numero, "código"},     {5, 6, Numero, "data"},
    {11, 12, Numero, "multa"},   {23, 3, Texto, "dias"},       {26, 369, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// This record carries no sequence number: 6 + 395 = 401, so everything after the two-digit agency
// code up to column 400 must be blank. A table copied from its neighbours with a sequence at 395
// would reject it.
constexpr CampoPublicado kBB508[] = {
    {1, 3, Fixo, "tipo", "508"}, {4, 2, Numero, "órgão"}, {6, 395, Brancos, "brancos"},
};
// ---- Safra-Bradesco CNAB 400: Safra's header, detail and trailer ----
constexpr CampoPublicado kSafraBradescoH400[] = {
    {1, 19, Fixo, "identificação", "01REMESSA01COBRANCA"}, {20, 7, Brancos, "brancos"},
    {27, 14, Numero, "código da empresa"},                  {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},                     {77, 3, Fixo, "banco", "422"},
    {80, 11, Fixo, "nome do banco", "BANCO SAFRA"},         {91, 4, Brancos, "brancos"},
    {95, 6, Data6, "data de gravação"},                     {101, 291, Brancos, "brancos"},
    {392, 3, Numero, "número da remessa"},                  {395, 6, Fixo, "sequência", "000001"},
};
// Three bank codes meet here: 237 at 140 for the collecting bank, 422 at 389, and 422 in the
// header. Columns 206 to 218, one rebate amount in most layouts, are divided into a fine date, a
// fine and a three-digit rebate: 6 + 4 + 3 = 13.
constexpr CampoPublicado kSafraBradesco1[] = {
    {1, 1, Fixo, "tipo", "1"},               {2, 2, Numero, "inscrição da empresa"}, {4, 14, Numero, "CNPJ/CPF"},
    {18, 14, Numero, "código da empresa"},   {32, 31, Brancos, "brancos"},           {63, 9, Numero, "nosso número"},
    {72, 30, Brancos, "brancos"},            {102, 1, Fixo, "IOF", "0"},             {103, 2, Fixo, "moeda", "00"},
    {105, 1, Brancos, "branco"},             {106, 2, Numero, "dias de protesto"},   {108, 1, Numero, "carteira"},
    {109, 2, Numero, "ocorrência"},          {111, 10, Texto, "seu número"},         {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},              {140, 3, Fixo, "banco", "237"},         {143, 5, Numero, "agência"},
    {148, 2, Numero, "espécie"},             {150, 1, Texto, "aceite"},              {151, 6, Data6, "emissão"},
    {157, 2, Numero, "instrução 1"},         {159, 2, Numero, "instrução 2"},        {161, 13, Numero, "juros"},
    {174, 6, Numero, "desconto até"},        {180, 13, Numero, "desconto"},          {193, 13, Zeros, "zeros"},
    {206, 6, Numero, "data da multa"},       {212, 4, Numero, "multa"},              {216, 3, Numero, "abatimento"},
    {219, 2, Numero, "inscrição pagador"},   {221, 14, Numero, "CPF/CNPJ"},          {235, 40, Texto, "nome"},
    {275, 40, Texto, "endereço"},            {315, 10, Texto, "bairro"},             {325, 2, Brancos, "brancos"},
    {327, 8, Numero, "CEP"},                 {335, 15, Texto, "cidade"},             {350, 2, Texto, "UF"},
    {352, 30, Texto, "avalista"},            {382, 7, Brancos, "brancos"},           {389, 3, Fixo, "banco", "422"},
    {392, 3, Numero, "número da remessa"},   {395, 6, Numero, "sequência"},
};
// Positions equal those of kSafraT400: count at 369, total at 377, remittance number at 392. It
// stays a table of its own, so one of the two can change without touching the other bank's check.
constexpr CampoPublicado kSafraBradescoT400[] = {
    {1, 1, Fixo, "tipo", "9"},            {2, 367, Brancos, "brancos"},       {369, 8, Numero, "quantidade"},
    {377, 15, Numero, "valor total"},     {392, 3, Numero, "número da remessa"}, {395, 6, Numero, "sequência"},
};
// ---- Santander CNAB 240: headers, segments P, Q, R, Y-03, S and trailers ----
constexpr CampoPublicado kSantanderArquivo240[] = {
    {1, 3, Fixo, "banco", "033"},  {4, 4, Fixo, "lote", "0000"},    {8, 1, Fixo, "registro", "0"},
    {9, 8, Brancos, "brancos"},    {17, 1, Numero, "inscrição"},    {18, 15, Numero, "CNPJ"},
    {33, 15, Texto, "transmissão"}, {48, 25, Brancos, "brancos"},   {73, 30, Texto, "empresa"},
    {103, 30, Fixo, "banco", "BANCO SANTANDER               "},     {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"}, {144, 8, Data8, "data"},        {152, 6, Brancos, "brancos"},
    {158, 6, Numero, "sequência"}, {164, 3, Fixo, "versão", "040"}, {167, 74, Brancos, "brancos"},
};
// The tax number moves by one column between the headers: type at 17 in the file header, at 18
// here. The transmission code is further right as well, 54 to 68, with the columns from 34 to 53
// blank. No credit date is given; the line is blank from 200.
constexpr CampoPublicado kSantanderLote240[] = {
    {1, 3, Fixo, "banco", "033"},   {4, 4, Fixo, "lote", "0001"},   {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"},  {10, 2, Fixo, "serviço", "01"}, {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "030"}, {17, 1, Brancos, "branco"},     {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},       {34, 20, Brancos, "brancos"},   {54, 15, Texto, "transmissão"},
    {69, 5, Brancos, "brancos"},    {74, 30, Texto, "empresa"},     {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "remessa"},    {192, 8, Data8, "data"},        {200, 41, Brancos, "brancos"},
};
// Same first 17 columns as the other segment macros, with the bank pinned to 033. Segments P, Q,
// R, Y and S use it and each continues at column 18.
#define MV_SANTANDER_SEGMENTO(letra)                                                                     \
    {1, 3, Fixo, "banco", "033"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "3"},           \
        {9, 5, Numero, "registro do lote"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, \
        {16, 2, Numero, "movimento"}
// Two accounts are given, each nine digits and a check digit, at 23 and 33. The write-off days use
// two digits after a fixed 0 at 225, so 225 to 227 still read as a three-digit number. The
// currency is pinned to 00, where most P tables here want 09.
constexpr CampoPublicado kSantanderP[] = {
    MV_SANTANDER_SEGMENTO("P"),
    {18, 4, Numero, "agência"},        {22, 1, Numero, "dígito da agência"}, {23, 9, Numero, "conta"},
    {32, 1, Numero, "dígito da conta"}, {33, 9, Numero, "conta cobrança"},   {42, 1, Numero, "dígito"},
    {43, 2, Brancos, "brancos"},       {45, 13, Numero, "nosso número"},     {58, 1, Numero, "tipo de cobrança"},
    {59, 1, Numero, "cadastramento"},  {60, 1, Numero, "documento"},         {61, 2, Brancos, "brancos"},
    {63, 15, Texto, "seu número"},     {78, 8, Data8, "vencimento"},         {86, 15, Numero, "valor"},
    {101, 5, Zeros, "agência cobradora"}, {106, 1, Brancos, "branco"},       {107, 2, Numero, "espécie"},
    {109, 1, Texto, "aceite"},         {110, 8, Data8, "emissão"},           {118, 1, Numero, "juros"},
    {119, 8, Numero, "data de juros"}, {127, 15, Numero, "valor de juros"},  {142, 1, Numero, "desconto"},
    {143, 8, Numero, "data de desconto"}, {151, 15, Numero, "valor do desconto"}, {166, 15, Numero, "IOF"},
    {181, 15, Numero, "abatimento"},   {196, 25, Texto, "uso da empresa"},   {221, 1, Numero, "protesto"},
    {222, 2, Numero, "dias de protesto"}, {224, 1, Numero, "baixa"},         {225, 1, Fixo, "zero", "0"},
    {226, 2, Numero, "dias de baixa"}, {228, 2, Fixo, "moeda", "00"},        {230, 11, Brancos, "brancos"},
};
// The correspondent area asks for 12 zeros from 210 and blanks from 222, a border that differs
// from other segment Q tables (3 zeros and 28 blanks in several). The CEP is split into 5 and 3
// digits.
constexpr CampoPublicado kSantanderQ[] = {
    MV_SANTANDER_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},   {19, 15, Numero, "CNPJ/CPF"},   {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},    {114, 15, Texto, "bairro"},     {129, 5, Numero, "CEP"},
    {134, 3, Numero, "sufixo"},     {137, 15, Texto, "cidade"},     {152, 2, Texto, "UF"},
    {154, 1, Numero, "inscrição do avalista"}, {155, 15, Numero, "CNPJ/CPF do avalista"},
    {170, 40, Texto, "avalista"},   {210, 12, Zeros, "correspondente"}, {222, 19, Brancos, "brancos"},
};
// Three blocks of 24 columns start at 18, 42 and 66: discount 2, discount 3 and the fine. Their
// dates are only digits, so a block left at zeros passes. Messages are accepted at 100 to 179 and
// nowhere after.
constexpr CampoPublicado kSantanderR[] = {
    MV_SANTANDER_SEGMENTO("R"),
    {18, 1, Numero, "desconto 2"},  {19, 8, Numero, "data 2"},      {27, 15, Numero, "valor 2"},
    {42, 1, Numero, "desconto 3"},  {43, 8, Numero, "data 3"},      {51, 15, Numero, "valor 3"},
    {66, 1, Numero, "multa"},       {67, 8, Numero, "data da multa"}, {75, 15, Numero, "valor da multa"},
    {90, 10, Brancos, "brancos"},   {100, 80, Texto, "mensagens"},  {180, 61, Brancos, "brancos"},
};
// The lookup key is 3Y, taken from columns 8 and 14, and knows nothing of the subtype; the fixed
// 03 at 18 is what tells this Y segment from others. A Y segment of another subtype would be
// matched to this table and reported at 18.
constexpr CampoPublicado kSantanderY[] = {
    MV_SANTANDER_SEGMENTO("Y"),
    {18, 2, Fixo, "registro opcional", "03"}, {20, 61, Brancos, "brancos"}, {81, 1, Numero, "tipo da chave"},
    {82, 77, Texto, "chave"},       {159, 35, Texto, "txId"},       {194, 47, Brancos, "brancos"},
};
// The print code is pinned to 2 and is followed by one 200-column message area, 19 to 218.
// kSicoobS240 and kAilosS have the same shape with code 3.
constexpr CampoPublicado kSantanderS[] = {
    MV_SANTANDER_SEGMENTO("S"),
    {18, 1, Fixo, "impressão", "2"}, {19, 200, Texto, "mensagens"}, {219, 22, Brancos, "brancos"},
};
#undef MV_SANTANDER_SEGMENTO
// After the record count the line is blank up to 240 (24 + 217 = 241): this layout has no totals,
// so zeros there would fail.
constexpr CampoPublicado kSantanderTLote240[] = {
    {1, 3, Fixo, "banco", "033"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"},   {18, 6, Numero, "registros"}, {24, 217, Brancos, "brancos"},
};
// Batch 9999, one batch, a digit-only record count and blanks from 30, the same shape as
// kCaixaTArquivo240 with this bank's code pinned.
constexpr CampoPublicado kSantanderTArquivo240[] = {
    {1, 3, Fixo, "banco", "033"}, {4, 4, Fixo, "lote", "9999"},     {8, 1, Fixo, "registro", "9"},
    {9, 9, Brancos, "brancos"},   {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "registros"},
    {30, 211, Brancos, "brancos"},
};

// ---- Santander CNAB 400: header, types 1, 8 and 2, trailer ----
constexpr CampoPublicado kSantanderH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Numero, "transmissão"},                {47, 30, Texto, "empresa"},
    {77, 3, Fixo, "banco", "033"},                  {80, 15, Fixo, "nome", "SANTANDER      "},
    {95, 6, Data6, "data"},                         {101, 16, Zeros, "zeros"},
    {117, 275, Brancos, "brancos"},                 {392, 3, Fixo, "versão", "000"},
    {395, 6, Fixo, "sequência", "000001"},
};
constexpr CampoPublicado kSantander1[] = {
    {1, 1, Fixo, "tipo", "1"},            {2, 2, Numero, "inscrição"},        {4, 14, Numero, "CNPJ"},
    {18, 20, Numero, "transmissão"},      {38, 25, Texto, "controle"},        {63, 8, Numero, "nosso número"},
    {71, 6, Numero, "data do desconto 2"}, {77, 1, Brancos, "branco"},        {78, 1, Numero, "multa"},
    {79, 4, Numero, "percentual"},        {83, 15, Zeros, "moeda"},           {98, 4, Brancos, "brancos"},
    {102, 6, Numero, "data da multa"},    {108, 1, Numero, "carteira"},       {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "seu número"},       {121, 6, Data6, "vencimento"},      {127, 13, Numero, "valor"},
    {140, 3, Fixo, "banco", "033"},       {143, 5, Numero, "agência"},        {148, 2, Texto, "espécie"},
    {150, 1, Fixo, "aceite", "N"},        {151, 6, Data6, "emissão"},         {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},      {161, 13, Numero, "juros"},         {174, 6, Numero, "desconto até"},
    {180, 13, Numero, "desconto"},        {193, 13, Numero, "IOF"},           {206, 13, Numero, "abatimento"},
    {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CPF/CNPJ"},     {235, 40, Texto, "nome"},
    {275, 40, Texto, "endereço"},         {315, 12, Texto, "bairro"},         {327, 8, Numero, "CEP"},
    {335, 15, Texto, "cidade"},           {350, 2, Texto, "UF"},              {352, 30, Brancos, "brancos"},
    {382, 2, Fixo, "complemento", " I"},  {384, 2, Numero, "conta e dígito"}, {386, 6, Brancos, "brancos"},
    {392, 2, Numero, "dias de protesto"}, {394, 1, Brancos, "branco"},        {395, 6, Numero, "sequência"},
};
// Payment limits by amount: the 2 at column 6 is pinned and the two percentage fields must be
// zeros, with the maximum at 7 and the minimum at 25 carrying the amounts. Key and txId are free
// text.
constexpr CampoPublicado kSantander8[] = {
    {1, 1, Fixo, "tipo", "8"},     {2, 2, Numero, "pagamento"},     {4, 2, Numero, "parcelas"},
    {6, 1, Fixo, "valor", "2"},    {7, 13, Numero, "máximo"},       {20, 5, Zeros, "percentual"},
    {25, 13, Numero, "mínimo"},    {38, 5, Zeros, "percentual"},    {43, 1, Numero, "tipo da chave"},
    {44, 77, Texto, "chave"},      {121, 35, Texto, "txId"},        {156, 239, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// Three messages of 50 columns, each preceded by its two-digit code: 01, 02 and 02 at 48, 100 and
// 152. One step is 2 + 50 = 52 columns. The block at 383 to 385 repeats the complement of the
// title's record 1.
constexpr CampoPublicado kSantander2[] = {
    {1, 1, Fixo, "tipo", "2"},        {2, 16, Brancos, "brancos"},    {18, 20, Numero, "transmissão"},
    {38, 10, Brancos, "brancos"},     {48, 2, Fixo, "código", "01"},  {50, 50, Texto, "mensagem 1"},
    {100, 2, Fixo, "código", "02"},   {102, 50, Texto, "mensagem 2"}, {152, 2, Fixo, "código", "02"},
    {154, 50, Texto, "mensagem 3"},   {204, 179, Brancos, "brancos"}, {383, 1, Fixo, "complemento", "I"},
    {384, 2, Numero, "conta e dígito"}, {386, 9, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
// Filler is zeros, not blanks: 374 of them from 21 to 394. This is the reason the shared kT400
// cannot serve here, together with the count at 2 and the total at 8.
constexpr CampoPublicado kSantanderT400[] = {
    {1, 1, Fixo, "tipo", "9"}, {2, 6, Numero, "registros"}, {8, 13, Numero, "valor total"},
    {21, 374, Zeros, "zeros"}, {395, 6, Numero, "sequência"},
};
// ---- Citibank CNAB 240: headers and segments P and Q ----
constexpr CampoPublicado kCitiArquivo240[] = {
    {1, 3, Fixo, "banco", "745"},   {4, 4, Fixo, "lote", "0000"},     {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"},     {18, 1, Numero, "inscrição"},     {19, 14, Numero, "CNPJ"},
    {33, 20, Texto, "código"},      {53, 5, Zeros, "zeros"},          {58, 1, Brancos, "branco"},
    {59, 12, Numero, "conta"},      {71, 2, Brancos, "brancos"},      {73, 30, Texto, "empresa"},
    {103, 30, Fixo, "banco", "CITIBANK                      "},      {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"}, {144, 8, Data8, "data"},          {152, 6, Numero, "hora"},
    {158, 6, Numero, "sequência"},  {164, 3, Fixo, "versão", "040"},  {167, 5, Fixo, "densidade", "01600"},
    {172, 69, Brancos, "brancos"},
};
// Where other batch headers put the remittance number, 184 to 191, this one wants zeros, and zeros
// again after the date. The agency is zeros too, the account alone being given at 60.
constexpr CampoPublicado kCitiLote240[] = {
    {1, 3, Fixo, "banco", "745"},   {4, 4, Fixo, "lote", "0001"},    {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"},  {10, 2, Fixo, "serviço", "01"},  {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "030"}, {17, 1, Brancos, "branco"},      {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},       {34, 20, Texto, "código"},       {54, 5, Zeros, "zeros"},
    {59, 1, Brancos, "branco"},     {60, 12, Numero, "conta"},       {72, 2, Brancos, "brancos"},
    {74, 30, Texto, "empresa"},     {104, 80, Brancos, "brancos"},   {184, 8, Zeros, "zeros"},
    {192, 8, Data8, "data"},        {200, 8, Zeros, "zeros"},        {208, 33, Brancos, "brancos"},
};
// Interest and discount codes are pinned to 1 and the interest date must be zeros, while the
// discount date may be any digits. The our-number takes 12 of the 20 columns and the document 10
// of 15; the blanks after each catch an overlong value.
constexpr CampoPublicado kCitiP[] = {
    MV_INICIO_SEGMENTO("P"),
    {18, 5, Zeros, "zeros"},           {23, 1, Brancos, "branco"},           {24, 12, Numero, "conta"},
    {36, 2, Brancos, "brancos"},       {38, 12, Numero, "nosso número"},     {50, 8, Brancos, "brancos"},
    {58, 1, Texto, "modalidade"},      {59, 1, Fixo, "cadastramento", "1"},  {60, 1, Brancos, "branco"},
    {61, 1, Numero, "emissão"},        {62, 1, Numero, "distribuição"},      {63, 10, Texto, "documento"},
    {73, 5, Brancos, "brancos"},       {78, 8, Data8, "vencimento"},         {86, 15, Numero, "valor"},
    {101, 5, Zeros, "zeros"},          {106, 1, Brancos, "branco"},          {107, 2, Numero, "espécie"},
    {109, 1, Texto, "aceite"},         {110, 8, Data8, "emissão"},           {118, 1, Fixo, "juros", "1"},
    {119, 8, Zeros, "data de juros"},  {127, 15, Numero, "juros"},           {142, 1, Fixo, "desconto", "1"},
    {143, 8, Numero, "data de desconto"}, {151, 15, Numero, "desconto"},     {166, 15, Numero, "IOF"},
    {181, 15, Numero, "abatimento"},   {196, 25, Texto, "documento"},        {221, 1, Numero, "protesto"},
    {222, 2, Numero, "dias de protesto"}, {224, 1, Numero, "baixa"},         {225, 3, Brancos, "brancos"},
    {228, 2, Fixo, "moeda", "09"},     {230, 10, Zeros, "zeros"},            {240, 1, Brancos, "branco"},
};
// Nine zeros follow the guarantor at 210 and blanks start at 219. Since the list for this bank has
// no segment R, a golden containing one would stop the test as an unpublished record.
constexpr CampoPublicado kCitiQ[] = {
    MV_INICIO_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},    {19, 15, Numero, "CNPJ/CPF"},  {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},     {114, 15, Texto, "bairro"},    {129, 5, Numero, "CEP"},
    {134, 3, Numero, "sufixo"},      {137, 15, Texto, "cidade"},    {152, 2, Texto, "UF"},
    {154, 1, Numero, "inscrição do avalista"}, {155, 15, Numero, "CNPJ/CPF do avalista"},
    {170, 40, Texto, "avalista"},    {210, 9, Zeros, "zeros"},      {219, 22, Brancos, "brancos"},
};
#undef MV_INICIO_SEGMENTO

// One row of a bank's catalogue: the key the test derives from a line, and the record table it
// then checks the line against. Keys within one list must be distinct, otherwise which row wins
// depends on the branch of the lookup.
struct Tabela {
    // A CNAB 400 key may also have two or three characters, such as 61, 5E or 599; those are
    // compared with the start of the line before column 1 alone is tried.
    std::string_view chave;  // col 1 (400), or cols 8 and 14 (240)
    // Built in place in the lists from a name for messages, the field table, the base length and,
    // for records with an optional tail, the longer length. For example 400 and 444 let a type 1
    // line end at either place.
    Registro r;
};

// The file trailer is the shared kTArquivo240; the other records have tables with this bank's
// fixed texts. Keys 3P, 3Q and 3R join column 8 and column 14, because each segment has record
// type 3.
const Tabela kSafra240[] = {
    {"0", {"header do arquivo", kSafraArquivo240, 240}}, {"1", {"header do lote", kSafraLote240, 240}},
    {"3P", {"segmento P", kSafraP, 240}},                 {"3Q", {"segmento Q", kSafraQ, 240}},
    {"3R", {"segmento R", kSafraR, 240}},                 {"5", {"trailer do lote", kSafraTLote240, 240}},
    {"9", {"trailer do arquivo", kTArquivo240, 240}},
};
// Three records suffice: a remittance with any other type stops the test at that line. The trailer
// is the bank's own because it carries count and total.
const Tabela kSafra400[] = {
    {"0", {"header", kSafraH400, 400}}, {"1", {"registro 1", kSafra1, 400}}, {"9", {"trailer", kSafraT400, 400}},
};
// Only the trailer is shared. The fine has no record of its own, since kHsbc1 has a field that can
// hold it at 206.
const Tabela kHsbc400[] = {
    {"0", {"header", kHsbcH400, 400}}, {"1", {"registro 1", kHsbc1, 400}}, {"9", {"trailer", kT400, 400}},
};
// Header and message record are the ones kSofisaItau400 uses; just the detail differs, with 033 at
// 140 and 30 columns for the payer's name. The 444 admits the invoice key behind column 400.
const Tabela kSofisaSantander400[] = {
    {"0", {"header", kSofisaH400, 400}},       {"1", {"registro 1", kSofisaSantander1, 400, 444}},
    {"2", {"registro 2", kSofisa2, 400}},      {"9", {"trailer", kT400, 400}},
};
// Nine records, the longest 240 list together with kABCBrasil240. Y and S are optional in the
// sense that no check demands their presence: the test verifies the lines it meets, not that each
// row is used.
const Tabela kSantander240[] = {
    {"0", {"header do arquivo", kSantanderArquivo240, 240}}, {"1", {"header do lote", kSantanderLote240, 240}},
    {"3P", {"segmento P", kSantanderP, 240}},                 {"3Q", {"segmento Q", kSantanderQ, 240}},
    {"3R", {"segmento R", kSantanderR, 240}},                 {"3Y", {"segmento Y-03", kSantanderY, 240}},
    {"3S", {"segmento S", kSantanderS, 240}},                 {"5", {"trailer do lote", kSantanderTLote240, 240}},
    {"9", {"trailer do arquivo", kSantanderTArquivo240, 240}},
};
// Keys are single characters, so the order of the rows has no influence on the match. Two goldens
// use this list, one of them for PIX, where record 8 comes into play.
const Tabela kSantander400[] = {
    {"0", {"header", kSantanderH400, 400}},  {"1", {"registro 1", kSantander1, 400}},
    {"8", {"registro 8", kSantander8, 400}}, {"2", {"registro 2", kSantander2, 400}},
    {"9", {"trailer", kSantanderT400, 400}},
};
// Bank-specific headers and segments are combined with the shared trailers kTLote240 and
// kTArquivo240, whose bank code is only checked for digits; the comparison with 745 is made by the
// test.
const Tabela kCitiBank240[] = {
    {"0", {"header do arquivo", kCitiArquivo240, 240}}, {"1", {"header do lote", kCitiLote240, 240}},
    {"3P", {"segmento P", kCitiP, 240}},                 {"3Q", {"segmento Q", kCitiQ, 240}},
    {"5", {"trailer do lote", kTLote240, 240}},          {"9", {"trailer do arquivo", kTArquivo240, 240}},
};
// Its three tables are separate from kSafra400's even though header and trailer are close to them,
// because the company code and the detail differ.
const Tabela kSafraBradesco400[] = {
    {"0", {"header", kSafraBradescoH400, 400}},
    {"1", {"registro 1", kSafraBradesco1, 400}},
    {"9", {"trailer", kSafraBradescoT400, 400}},
};
// Four goldens of different banks use this list (237, 329, 457 and 000). That works because kH400
// takes any digits as the bank code and the test compares columns 77 to 79 with the golden's own
// code. A bank literal in kH400 would break three of them.
const Tabela kBradesco400[] = {
    {"0", {"header", kH400, 400}},
    {"1", {"tipo 1", kBradesco1, 400, 444}},
    {"2", {"tipo 2", kBradesco2, 400}},
    {"7", {"tipo 7", kBradesco7, 400}},
    {"9", {"trailer", kT400, 400}},
};
// Differs from kBradesco400 in type 1 alone; header, messages, type 7 and trailer are the same
// tables.
const Tabela kBocom400[] = {
    {"0", {"header", kH400, 400}},
    {"1", {"tipo 1", kBocom1, 400, 444}},
    {"2", {"tipo 2", kBradesco2, 400}},
    {"7", {"tipo 7", kBradesco7, 400}},
    {"9", {"trailer", kT400, 400}},
};
// For the first layout version, where the guarantor sits inside type 1 at 335 to 389. No type 2 or
// 7 is listed, so either of them in that golden would be a failure.
const Tabela kMoneyPlus400[] = {
    {"0", {"header", kH400, 400}},
    {"1", {"tipo 1", kMoneyPlus1, 400, 444}},
    {"9", {"trailer", kT400, 400}},
};
// For version 2: the guarantor area of type 1 is blank, and types 2 and 7 are accepted instead.
// Keeping the versions in separate lists is what lets each golden be held to its own type 1, as
// both have the key 1.
const Tabela kMoneyPlus400v2[] = {
    {"0", {"header", kH400, 400}},
    {"1", {"tipo 1", kMoneyPlus1v2, 400, 444}},
    {"2", {"tipo 2", kBradesco2, 400}},
    {"7", {"tipo 7", kBradesco7, 400}},
    {"9", {"trailer", kT400, 400}},
};
// Also used for bank 274, which is why the tables behind it leave the bank code as Numero wherever
// it differs. Batch and file trailers are shared with further lists.
const Tabela kBradesco240[] = {
    {"0", {"header do arquivo", kHArquivo240, 240}}, {"1", {"header do lote", kHLote240, 240}},
    {"3P", {"segmento P", kBradescoP, 240}},          {"3Q", {"segmento Q", kBradescoQ, 240}},
    {"3R", {"segmento R", kBradescoR, 240}},          {"5", {"trailer do lote", kTLote240, 240}},
    {"9", {"trailer do arquivo", kTArquivo240, 240}},
};

// Both trailers are its own: the batch trailer wants zeros for totals and the file trailer wants
// blanks from column 30, unlike the shared ones.
const Tabela kBancoBrasil240[] = {
    {"0", {"header do arquivo", kBBArquivo240, 240}}, {"1", {"header do lote", kBBLote240, 240}},
    {"3P", {"segmento P", kBBP, 240}},                 {"3Q", {"segmento Q", kBBQ, 240}},
    {"3R", {"segmento R", kBBR, 240}},                 {"5", {"trailer do lote", kBBTLote240, 240}},
    {"9", {"trailer do arquivo", kBBTArquivo240, 240}},
};

// Records 599 and 508 are matched by their first three characters. Without the longest-first
// search they would reduce to 5, for which there is no row. Records 7 and 1 stand for seven-digit
// and six-digit agreements, so one list covers goldens of both kinds.
const Tabela kBancoBrasil400[] = {
    {"0", {"header", kBBH400, 400}},       {"7", {"registro 7", kBB7, 400}},
    {"1", {"registro 1", kBB1, 400}},      {"599", {"registro 599", kBB599, 400}},
    {"508", {"registro 508", kBB508, 400}}, {"9", {"trailer", kT400, 400}},
};

// Keys 61 and 62 have no plain 6 beside them, and 2, 3 and 5 are single characters. A record 2
// line starts with 2 and a fine code, for example 21; no row has that prefix, so the lookup ends
// at key 2.
const Tabela kItau400[] = {
    {"0", {"header", kItauH400, 400}},       {"1", {"registro 1", kItau1, 400}},
    {"2", {"registro 2", kItau2, 400}},      {"3", {"registro 3", kItau3, 400}},
    {"5", {"registro 5", kItau5, 400}},      {"61", {"registro 61", kItau61, 400}},
    {"62", {"registro 62", kItau62, 400}},   {"9", {"trailer", kT400, 400}},
};

// Own headers and segments, shared trailers. Since kTLote240 expects a count and an amount for the
// first wallet as digits, this bank's trailer has to supply them.
const Tabela kItau240[] = {
    {"0", {"header do arquivo", kItauArquivo240, 240}}, {"1", {"header do lote", kItauLote240, 240}},
    {"3P", {"segmento P", kItauP, 240}},                 {"3Q", {"segmento Q", kItauQ, 240}},
    {"3R", {"segmento R", kItauR, 240}},                 {"5", {"trailer do lote", kTLote240, 240}},
    {"9", {"trailer do arquivo", kTArquivo240, 240}},
};

// Shares header and messages with kSofisaSantander400. The golden's expected bank is 637, checked
// in the header, while the detail's table pins 341.
const Tabela kSofisaItau400[] = {
    {"0", {"header", kSofisaH400, 400}},       {"1", {"registro 1", kSofisa1, 400, 444}},
    {"2", {"registro 2", kSofisa2, 400}},      {"9", {"trailer", kT400, 400}},
};

// Each row has a table of its own for bank 104, because zeros and blanks are placed differently
// from the shared headers and trailers.
const Tabela kCaixa240[] = {
    {"0", {"header do arquivo", kCaixaArquivo240, 240}}, {"1", {"header do lote", kCaixaLote240, 240}},
    {"3P", {"segmento P", kCaixaP, 240}},                 {"3Q", {"segmento Q", kCaixaQ, 240}},
    {"3R", {"segmento R", kCaixaR, 240}},                 {"5", {"trailer do lote", kCaixaTLote240, 240}},
    {"9", {"trailer do arquivo", kCaixaTArquivo240, 240}},
};

// Same bank code as kCaixa240 but other layout versions, so only the file trailer is common to
// both. The golden chooses the list; nothing in a line would tell them apart automatically.
const Tabela kSicob240[] = {
    {"0", {"header do arquivo", kSicobArquivo240, 240}}, {"1", {"header do lote", kSicobLote240, 240}},
    {"3P", {"segmento P", kSicobP, 240}},                 {"3Q", {"segmento Q", kSicobQ, 240}},
    {"3R", {"segmento R", kSicobR, 240}},                 {"5", {"trailer do lote", kSicobTLote240, 240}},
    {"9", {"trailer do arquivo", kCaixaTArquivo240, 240}},
};

// Records 1 and 7 point to one field table and differ only in the name shown in failures. A change
// to kSicob1 therefore affects both.
const Tabela kSicob400[] = {
    {"0", {"header", kSicobH400, 400}},     {"1", {"registro 1", kSicob1, 400}},
    {"7", {"registro 7", kSicob1, 400}},    {"9", {"trailer", kT400, 400}},
};

// Record 2 carries the messages and is checked with its own repeated title data. Trailer is the
// shared one.
const Tabela kCaixa400[] = {
    {"0", {"header", kCaixaH400, 400}},   {"1", {"registro 1", kCaixa1, 400}},
    {"2", {"registro 2", kCaixa2, 400}},  {"9", {"trailer", kT400, 400}},
};

// ---- credit cooperatives (and their correspondents), CNAB 400 ----
constexpr CampoPublicado kSisprimeH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Numero, "código da empresa"}, {47, 30, Texto, "nome da empresa"}, {77, 3, Fixo, "banco", "084"},
    {80, 15, Fixo, "nome do banco", "SISPRIME       "}, {95, 6, Data6, "data"}, {101, 8, Brancos, "brancos"},
    {109, 2, Fixo, "sistema", "MX"}, {111, 7, Numero, "remessa"}, {118, 277, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The address block is cut unlike the usual one: 20 columns of neighbourhood, 38 of city and the
// state at 393, just before the sequence (335 + 20 = 355, 355 + 38 = 393, 393 + 2 = 395). Unused
// stretches such as 2 to 20 and 140 to 147 are blanks where kBradesco1 wants zeros.
constexpr CampoPublicado kSisprime1[] = {
    {1, 1, Fixo, "tipo", "1"}, {2, 19, Brancos, "brancos"}, {21, 1, Fixo, "zero", "0"}, {22, 3, Numero, "carteira"},
    {25, 5, Numero, "agência"}, {30, 7, Numero, "conta"}, {37, 1, Texto, "dígito"}, {38, 25, Texto, "participante"},
    {63, 3, Fixo, "banco", "084"}, {66, 1, Numero, "multa"}, {67, 4, Numero, "percentual"},
    {71, 11, Numero, "nosso número"}, {82, 1, Texto, "dígito"}, {83, 10, Brancos, "brancos"},
    {93, 1, Numero, "emissão"}, {94, 15, Brancos, "brancos"}, {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "documento"}, {121, 6, Data6, "vencimento"}, {127, 13, Numero, "valor"},
    {140, 8, Brancos, "brancos"}, {148, 2, Texto, "espécie"}, {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "emissão"}, {157, 4, Numero, "instrução"}, {161, 13, Numero, "juros"},
    {174, 6, Numero, "desconto até"}, {180, 13, Numero, "desconto"}, {193, 13, Brancos, "brancos"},
    {206, 13, Numero, "abatimento"}, {219, 2, Numero, "inscrição"}, {221, 14, Numero, "CPF/CNPJ"},
    {235, 40, Texto, "nome"}, {275, 40, Texto, "endereço"}, {315, 12, Brancos, "brancos"}, {327, 8, Texto, "CEP"},
    {335, 20, Texto, "bairro"}, {355, 38, Texto, "cidade"}, {393, 2, Texto, "UF"}, {395, 6, Numero, "sequência"},
};
// Four messages of 80 columns checked as one field of 320, so neither their borders nor their
// number are verified. What is verified is that no text goes past 321.
constexpr CampoPublicado kMensagem80x4[] = {
    {1, 1, Fixo, "tipo", "2"}, {2, 320, Texto, "mensagens"}, {322, 73, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// The service name is Texto over eight columns and so is not compared with a literal, unlike most
// headers. Agency, account and agreement are three numeric fields with check digits at 31 and 40.
constexpr CampoPublicado kCredisanH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 8, Texto, "serviço"}, {20, 7, Brancos, "brancos"},
    {27, 4, Numero, "agência"}, {31, 1, Numero, "dígito"}, {32, 8, Numero, "conta"}, {40, 1, Numero, "dígito"},
    {41, 6, Numero, "convênio"}, {47, 30, Texto, "nome"}, {77, 3, Fixo, "banco", "089"},
    {80, 15, Fixo, "nome do banco", "CREDISANCED    "}, {95, 6, Data6, "data"}, {101, 7, Numero, "remessa"},
    {108, 287, Brancos, "brancos"}, {395, 6, Fixo, "sequência", "000001"},
};
// Interest and fine share the 13 columns that hold one interest amount elsewhere: 6 + 6 digits and
// a blank at 173. The address has 37 columns because the neighbourhood takes 15 and starts at 312
// (275 + 37 = 312, 312 + 15 = 327). The run at 86 is 16 zeros given as literal text.
constexpr CampoPublicado kCredisan1[] = {
    {1, 1, Fixo, "tipo", "1"}, {2, 2, Numero, "inscrição"}, {4, 14, Numero, "CNPJ"}, {18, 4, Numero, "agência"},
    {22, 1, Texto, "dígito"}, {23, 8, Numero, "conta"}, {31, 1, Texto, "dígito"}, {32, 6, Numero, "convênio"},
    {38, 25, Texto, "seu número"}, {63, 11, Numero, "nosso número"}, {74, 1, Texto, "dígito"},
    {75, 2, Numero, "parcela"}, {77, 2, Fixo, "grupo", "00"}, {79, 3, Brancos, "brancos"}, {82, 1, Texto, "avalista"},
    {83, 3, Numero, "carteira"}, {86, 16, Fixo, "zeros", "0000000000000000"}, {102, 5, Brancos, "brancos"},
    {107, 2, Numero, "carteira"}, {109, 2, Numero, "ocorrência"}, {111, 10, Texto, "documento"},
    {121, 6, Data6, "vencimento"}, {127, 13, Numero, "valor"}, {140, 3, Fixo, "banco", "089"},
    {143, 4, Numero, "agência"}, {147, 1, Fixo, "zero", "0"}, {148, 2, Numero, "espécie"}, {150, 1, Texto, "aceite"},
    {151, 6, Data6, "emissão"}, {157, 4, Numero, "instruções"}, {161, 6, Numero, "juros"}, {167, 6, Numero, "multa"},
    {173, 1, Brancos, "branco"}, {174, 6, Numero, "desconto até"}, {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"}, {206, 13, Numero, "abatimento"}, {219, 2, Numero, "inscrição"},
    {221, 14, Numero, "CPF/CNPJ"}, {235, 40, Texto, "nome"}, {275, 37, Texto, "endereço"}, {312, 15, Texto, "bairro"},
    {327, 8, Numero, "CEP"}, {335, 15, Texto, "cidade"}, {350, 2, Texto, "UF"}, {352, 40, Texto, "mensagem"},
    {392, 2, Numero, "protesto"}, {394, 1, Brancos, "branco"}, {395, 6, Numero, "sequência"},
};
// The 20 columns of the company code are divided into 13 digits of agency with digits and 7 of the
// code. SX at 109 is a literal; kSisprimeH400 has MX in the same place.
constexpr CampoPublicado kBradescoSicoobH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 13, Numero, "agência e dígito"}, {40, 7, Numero, "código"}, {47, 30, Texto, "nome"},
    {77, 3, Fixo, "banco", "756"}, {80, 15, Fixo, "nome do banco", "BANCOOB        "}, {95, 6, Data6, "data"},
    {101, 8, Brancos, "brancos"}, {109, 2, Fixo, "sistema", "SX"}, {111, 7, Numero, "remessa"},
    {118, 277, Brancos, "brancos"}, {395, 6, Fixo, "sequência", "000001"},
};
// Bank columns 63 to 70 and 140 to 147 must be zeros, so the detail names no bank; the header
// alone does. The guarantor comes as a number at 336, a type at 350 and a name at 352, in that
// order, with number before type.
constexpr CampoPublicado kBradescoSicoob1[] = {
    {1, 1, Fixo, "tipo", "1"}, {2, 19, Zeros, "zeros"}, {21, 10, Numero, "agência"}, {31, 7, Numero, "código"},
    {38, 25, Texto, "seu número"}, {63, 8, Zeros, "zeros"}, {71, 11, Numero, "nosso número"},
    {82, 1, Texto, "dígito"}, {83, 10, Numero, "desconto por dia"}, {93, 1, Numero, "emissão"},
    {94, 1, Fixo, "débito", "N"}, {95, 14, Brancos, "brancos"}, {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "documento"}, {121, 6, Data6, "vencimento"}, {127, 13, Numero, "valor"},
    {140, 8, Zeros, "zeros"}, {148, 2, Texto, "espécie"}, {150, 1, Fixo, "aceite", "N"}, {151, 6, Data6, "emissão"},
    {157, 4, Numero, "instruções"}, {161, 13, Numero, "juros"}, {174, 6, Numero, "desconto até"},
    {180, 13, Numero, "desconto"}, {193, 13, Zeros, "zeros"}, {206, 13, Numero, "abatimento"},
    {219, 2, Numero, "inscrição"}, {221, 14, Numero, "CPF/CNPJ"}, {235, 40, Texto, "nome"},
    {275, 40, Texto, "endereço"}, {315, 12, Texto, "mensagem"}, {327, 8, Numero, "CEP"}, {335, 1, Brancos, "branco"},
    {336, 14, Numero, "avalista"}, {350, 2, Numero, "inscrição do avalista"}, {352, 43, Texto, "nome do avalista"},
    {395, 6, Numero, "sequência"},
};
// After the wallet at 367 the columns that name the title in kBradesco2 must be zeros here, 25 of
// them up to 394. A message record is thus tied to its title by position in the file and not by
// the our-number.
constexpr CampoPublicado kBradescoSicoob2[] = {
    {1, 1, Fixo, "tipo", "2"}, {2, 320, Texto, "mensagens"}, {322, 45, Brancos, "brancos"},
    {367, 3, Numero, "carteira"}, {370, 25, Zeros, "zeros"}, {395, 6, Numero, "sequência"},
};
// Bank code and name are one literal of 18 columns starting at 77. The test still compares 77 to
// 79 with 756 by itself, which agrees with the first three characters of the literal.
constexpr CampoPublicado kSicoobH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 8, Texto, "serviço"}, {20, 7, Brancos, "brancos"},
    {27, 4, Numero, "agência"}, {31, 1, Texto, "dígito"}, {32, 9, Numero, "código"}, {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome"}, {77, 18, Fixo, "banco", "756BANCOOBCED     "}, {95, 6, Data6, "data"},
    {101, 7, Numero, "remessa"}, {108, 287, Brancos, "brancos"}, {395, 6, Fixo, "sequência", "000001"},
};
// The tail of the money block is 193 to 218: a currency digit 9 and 25 zeros, 26 columns in place
// of two 13-digit amounts, so no IOF or rebate can be sent. Mora and fine are six digits each at
// 161 and 167. The company's tax number is Texto and is not checked for digits.
constexpr CampoPublicado kSicoob1[] = {
    {1, 1, Fixo, "tipo", "1"}, {2, 2, Numero, "inscrição"}, {4, 14, Texto, "CNPJ"}, {18, 4, Numero, "agência"},
    {22, 1, Numero, "dígito"}, {23, 8, Numero, "conta"}, {31, 1, Texto, "dígito"}, {32, 6, Zeros, "convênio"},
    {38, 25, Texto, "seu número"}, {63, 12, Numero, "nosso número"}, {75, 2, Numero, "parcela"},
    {77, 2, Zeros, "grupo"}, {79, 7, Brancos, "brancos"}, {86, 16, Zeros, "zeros"}, {102, 4, Brancos, "brancos"},
    {106, 1, Numero, "emissão"}, {107, 2, Numero, "modalidade"}, {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "documento"}, {121, 6, Data6, "vencimento"}, {127, 13, Numero, "valor"},
    {140, 3, Fixo, "banco", "756"}, {143, 4, Numero, "agência"}, {147, 1, Texto, "dígito"},
    {148, 2, Texto, "espécie"}, {150, 1, Numero, "aceite"}, {151, 6, Data6, "emissão"},
    {157, 4, Numero, "instruções"}, {161, 6, Numero, "mora"}, {167, 6, Numero, "multa"},
    {173, 1, Numero, "distribuição"}, {174, 6, Numero, "desconto até"}, {180, 13, Numero, "desconto"},
    {193, 1, Fixo, "moeda", "9"}, {194, 25, Zeros, "zeros"}, {219, 2, Numero, "inscrição"},
    {221, 14, Numero, "CPF/CNPJ"}, {235, 40, Texto, "nome"}, {275, 37, Texto, "endereço"}, {312, 15, Texto, "bairro"},
    {327, 8, Numero, "CEP"}, {335, 15, Texto, "cidade"}, {350, 2, Texto, "UF"}, {352, 40, Texto, "observações"},
    {392, 2, Numero, "protesto"}, {394, 1, Brancos, "branco"}, {395, 6, Numero, "sequência"},
};

// ---- Sicredi, CNAB 400 (charge types A and C and the companion records) ----
constexpr CampoPublicado kSicrediH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 5, Numero, "código"}, {32, 14, Numero, "CNPJ"}, {46, 31, Brancos, "brancos"}, {77, 3, Fixo, "banco", "748"},
    {80, 15, Fixo, "nome do banco", "SICREDI        "}, {95, 8, Numero, "data"}, {103, 8, Brancos, "brancos"},
    {111, 7, Numero, "remessa"}, {118, 273, Brancos, "brancos"}, {391, 4, Fixo, "versão", "2.00"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Registered charges. Many one-letter codes are Texto, so a wrong letter is not noticed here;
// amounts, dates and blanks are. The guarantor's number takes 14 columns at 340 and the name 41 at
// 354. The payer's type is one digit followed by a fixed 0 at 220.
constexpr CampoPublicado kSicredi1A[] = {
    {1, 1, Fixo, "tipo", "1"}, {2, 4, Texto, "cobrança, carteira, impressão"}, {6, 1, Texto, "PIX"},
    {7, 10, Brancos, "brancos"}, {17, 1, Fixo, "moeda", "A"}, {18, 2, Texto, "desconto e juros"},
    {20, 28, Brancos, "brancos"}, {48, 9, Numero, "nosso número"}, {57, 6, Brancos, "brancos"},
    {63, 8, Numero, "data da instrução"}, {71, 1, Texto, "campo alterado"}, {72, 1, Texto, "postagem"},
    {73, 1, Brancos, "branco"}, {74, 1, Texto, "emissão"}, {75, 4, Texto, "parcelas"}, {79, 4, Brancos, "brancos"},
    {83, 10, Numero, "desconto por dia"}, {93, 4, Numero, "multa"}, {97, 12, Brancos, "brancos"},
    {109, 2, Numero, "instrução"}, {111, 10, Texto, "seu número"}, {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"}, {140, 9, Brancos, "brancos"}, {149, 1, Texto, "espécie"}, {150, 1, Texto, "aceite"},
    {151, 6, Data6, "emissão"}, {157, 4, Numero, "protesto"}, {161, 13, Numero, "juros por dia"},
    {174, 6, Numero, "desconto até"}, {180, 13, Numero, "desconto"}, {193, 4, Numero, "negativação"},
    {197, 9, Zeros, "zeros"}, {206, 13, Numero, "abatimento"}, {219, 1, Numero, "pessoa"}, {220, 1, Fixo, "zero", "0"},
    {221, 14, Numero, "CPF/CNPJ"}, {235, 40, Texto, "nome"}, {275, 40, Texto, "endereço"}, {315, 11, Zeros, "zeros"},
    {326, 1, Brancos, "branco"}, {327, 8, Texto, "CEP"}, {335, 5, Zeros, "zeros"}, {340, 14, Texto, "avalista"},
    {354, 41, Texto, "nome do avalista"}, {395, 6, Numero, "sequência"},
};
// Charge type C has the same key 1 as type A, hence a list of its own. It is told apart by the B
// at 58, which type A leaves blank. City and state replace the guarantor at 335, and protest,
// negative listing and rebate columns must be blanks or zeros.
constexpr CampoPublicado kSicredi1C[] = {
    {1, 1, Fixo, "tipo", "1"}, {2, 4, Texto, "cobrança, carteira, impressão"}, {6, 1, Texto, "PIX"},
    {7, 10, Brancos, "brancos"}, {17, 1, Fixo, "moeda", "A"}, {18, 2, Texto, "desconto e juros"},
    {20, 28, Brancos, "brancos"}, {48, 9, Numero, "nosso número"}, {57, 1, Brancos, "branco"},
    {58, 1, Fixo, "tipo C", "B"}, {59, 13, Brancos, "brancos"}, {72, 1, Texto, "postagem"},
    {73, 2, Brancos, "brancos"}, {75, 4, Texto, "parcelas"}, {79, 4, Brancos, "brancos"},
    {83, 10, Numero, "desconto por dia"}, {93, 4, Numero, "multa"}, {97, 12, Brancos, "brancos"},
    {109, 2, Numero, "instrução"}, {111, 10, Texto, "seu número"}, {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"}, {140, 9, Brancos, "brancos"}, {149, 1, Texto, "espécie"}, {150, 1, Brancos, "branco"},
    {151, 6, Data6, "emissão"}, {157, 4, Brancos, "brancos"}, {161, 13, Numero, "juros por dia"},
    {174, 6, Numero, "desconto até"}, {180, 13, Numero, "desconto"}, {193, 4, Brancos, "brancos"},
    {197, 22, Zeros, "zeros"}, {219, 1, Numero, "pessoa"}, {220, 1, Brancos, "branco"}, {221, 14, Numero, "CPF/CNPJ"},
    {235, 40, Texto, "nome"}, {275, 40, Texto, "endereço"}, {315, 11, Zeros, "zeros"}, {326, 1, Brancos, "branco"},
    {327, 8, Texto, "CEP"}, {335, 25, Texto, "cidade"}, {360, 2, Texto, "UF"}, {362, 5, Zeros, "zeros"},
    {367, 28, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
// The title is named at both ends, by the our-number at 13 and the customer's number at 342. The
// 320 message columns between them, 22 to 341, are one unchecked text.
constexpr CampoPublicado kSicredi2[] = {
    {1, 1, Fixo, "tipo", "2"}, {2, 11, Brancos, "brancos"}, {13, 9, Numero, "nosso número"},
    {22, 320, Texto, "mensagens"}, {342, 10, Texto, "seu número"}, {352, 43, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// Four lines of text, each with a two-digit line number and 80 columns: 20 + 4 x 82 = 348. The
// numbers have to be digits, but their order is not examined. The key 5E is found by the
// two-character step of the lookup.
constexpr CampoPublicado kSicredi5E[] = {
    {1, 2, Fixo, "tipo", "5E"}, {3, 5, Numero, "código"}, {8, 10, Texto, "identificação"}, {18, 1, Brancos, "branco"},
    {19, 1, Texto, "cobrança"}, {20, 2, Numero, "linha"}, {22, 80, Texto, "informativo"}, {102, 2, Numero, "linha"},
    {104, 80, Texto, "informativo"}, {184, 2, Numero, "linha"}, {186, 80, Texto, "informativo"},
    {266, 2, Numero, "linha"}, {268, 80, Texto, "informativo"}, {348, 47, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// Guarantor data. The our-number is Texto of 15 columns here, against nine digits in record 1,
// because it is left-aligned and followed by blanks or longer text. Column 27 holds five zeros
// before the tax number.
constexpr CampoPublicado kSicredi6[] = {
    {1, 1, Fixo, "tipo", "6"}, {2, 15, Texto, "nosso número"}, {17, 10, Texto, "seu número"}, {27, 5, Zeros, "zeros"},
    {32, 14, Numero, "CPF/CNPJ"}, {46, 41, Texto, "nome"}, {87, 45, Texto, "endereço"}, {132, 20, Texto, "cidade"},
    {152, 8, Numero, "CEP"}, {160, 2, Texto, "UF"}, {162, 233, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
// The second discount's date is Data6, so this record is acceptable only when such a discount
// exists with a real date. The third must be zeros: 6 for a date and 13 for an amount make the 19
// columns at 74.
constexpr CampoPublicado kSicredi7[] = {
    {1, 1, Fixo, "tipo", "7"}, {2, 15, Texto, "nosso número"}, {17, 10, Texto, "seu número"},
    {27, 14, Numero, "pagador"}, {41, 14, Numero, "avalista"}, {55, 6, Data6, "data do desconto 2"},
    {61, 13, Numero, "desconto 2"}, {74, 19, Zeros, "desconto 3"}, {93, 302, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// The H at 18 marks the record as a PIX one. The txid has 35 columns, 41 to 75, and the remaining
// 319 must be blank.
constexpr CampoPublicado kSicredi8[] = {
    {1, 1, Fixo, "tipo", "8"}, {2, 15, Texto, "nosso número"}, {17, 1, Brancos, "branco"},
    {18, 1, Fixo, "PIX", "H"}, {19, 12, Brancos, "brancos"}, {31, 10, Texto, "seu número"},
    {41, 35, Texto, "txid"}, {76, 319, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
// The first five characters are checked as one literal, bank code included. The lookup tries 917
// and then 91, finds neither and settles on key 9.
constexpr CampoPublicado kSicrediT400[] = {
    {1, 5, Fixo, "tipo", "91748"}, {6, 5, Numero, "código"}, {11, 384, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// For charge type A, with the companion records 2, 5E, 6, 7 and 8. The 5E row depends on the
// two-character lookup; there is no row for a plain 5.
const Tabela kSicredi400A[] = {
    {"0", {"header", kSicrediH400, 400}}, {"1", {"registro 1 (A)", kSicredi1A, 400}},
    {"2", {"registro 2", kSicredi2, 400}}, {"5E", {"registro 5E", kSicredi5E, 400}},
    {"6", {"registro 6", kSicredi6, 400}}, {"7", {"registro 7", kSicredi7, 400}},
    {"8", {"registro 8", kSicredi8, 400}}, {"9", {"trailer", kSicrediT400, 400}},
};
// For charge type C: no companion record is listed, so one of them in the golden would be an
// error. Header and trailer are those of type A.
const Tabela kSicredi400C[] = {
    {"0", {"header", kSicrediH400, 400}}, {"1", {"registro 1 (C)", kSicredi1C, 400}},
    {"9", {"trailer", kSicrediT400, 400}},
};

// ---- Sicredi and Sicoob, CNAB 240 ----
#define MV_INICIO_COOP(banco, letra)                                                                     \
    {1, 3, Fixo, "banco", banco}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "3"},            \
        {9, 5, Numero, "número do registro"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, \
        {16, 2, Numero, "movimento"}
// Account digit at 71 must be numeric, but the combined digit at 72 is Texto and may be blank. The
// bank's name is a literal padded with blanks to 30 columns; a shorter literal could never equal
// the slice.
constexpr CampoPublicado kSicrediArquivo240[] = {
    {1, 3, Fixo, "banco", "748"}, {4, 4, Fixo, "lote", "0000"}, {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"}, {18, 1, Numero, "inscrição"}, {19, 14, Numero, "CNPJ"}, {33, 20, Brancos, "brancos"},
    {53, 5, Numero, "agência"}, {58, 1, Brancos, "branco"}, {59, 12, Numero, "conta"}, {71, 1, Numero, "dígito"},
    {72, 1, Texto, "dígito agência/conta"}, {73, 30, Texto, "nome"}, {103, 30, Fixo, "banco",
    "SICREDI                       "}, {133, 10, Brancos, "brancos"}, {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data"}, {152, 6, Numero, "hora"}, {158, 6, Numero, "remessa"}, {164, 3, Fixo, "versão", "081"},
    {167, 5, Fixo, "densidade", "01600"}, {172, 69, Brancos, "brancos"},
};
// The two digits after the account are one text field at 72, so either may be blank. Messages and
// the agreement must be blank, and the credit date must be zeros.
constexpr CampoPublicado kSicrediLote240[] = {
    {1, 3, Fixo, "banco", "748"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"}, {10, 2, Fixo, "serviço", "01"}, {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "040"}, {17, 1, Brancos, "branco"}, {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"}, {34, 20, Brancos, "brancos"}, {54, 5, Numero, "agência"}, {59, 1, Brancos, "branco"},
    {60, 12, Numero, "conta"}, {72, 2, Texto, "dígitos"}, {74, 30, Texto, "nome"}, {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "remessa"}, {192, 8, Data8, "data"}, {200, 8, Zeros, "crédito"}, {208, 33, Brancos, "brancos"},
};
// Several neighbouring fields are checked together: 11 at 58 for wallet and registration, 45
// digits at 151 for three 15-digit amounts, and 1000 at 224 for write-off code 1 with 000 days.
// The checks are as strict as separate ones, but a failure reports the whole group.
constexpr CampoPublicado kSicrediP[] = {
    MV_INICIO_COOP("748", "P"), {18, 5, Numero, "agência"}, {23, 1, Brancos, "branco"}, {24, 12, Numero, "conta"},
    {36, 1, Texto, "dígito"}, {37, 1, Brancos, "branco"}, {38, 20, Numero, "nosso número"},
    {58, 2, Fixo, "carteira e cadastramento", "11"}, {60, 1, Numero, "documento"}, {61, 2, Numero, "emissão"},
    {63, 15, Texto, "documento"}, {78, 8, Data8, "vencimento"}, {86, 15, Numero, "valor"},
    {101, 5, Zeros, "agência cobradora"}, {106, 1, Brancos, "branco"}, {107, 2, Numero, "espécie"},
    {109, 1, Texto, "aceite"}, {110, 8, Data8, "emissão"}, {118, 1, Numero, "juros"}, {119, 8, Numero, "data de juros"},
    {127, 15, Numero, "juros"}, {142, 1, Numero, "desconto"}, {143, 8, Numero, "data do desconto"},
    {151, 45, Numero, "desconto, IOF e abatimento"}, {196, 25, Texto, "uso da empresa"}, {221, 3, Numero, "protesto"},
    {224, 4, Fixo, "baixa", "1000"}, {228, 2, Fixo, "moeda", "09"}, {230, 10, Zeros, "contrato"},
    {240, 1, Brancos, "branco"},
};
// The guarantor's type must be a digit while the number is Texto, so the number may be blank. The
// correspondent bank is the literal 000.
constexpr CampoPublicado kSicrediQ[] = {
    MV_INICIO_COOP("748", "Q"), {18, 1, Numero, "inscrição"}, {19, 15, Numero, "CPF/CNPJ"}, {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"}, {114, 15, Texto, "bairro"}, {129, 8, Numero, "CEP"}, {137, 15, Texto, "cidade"},
    {152, 2, Texto, "UF"}, {154, 1, Numero, "avalista"}, {155, 15, Texto, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"}, {210, 3, Fixo, "correspondente", "000"}, {213, 28, Brancos, "brancos"},
};
// The fine code is pinned to 2, and the 48 columns of discounts 2 and 3 take any digits, zeros or
// real values. Column 216 must be 0 where many segment R tables want a blank.
constexpr CampoPublicado kSicrediR[] = {
    MV_INICIO_COOP("748", "R"), {18, 48, Numero, "descontos 2 e 3"}, {66, 1, Fixo, "multa", "2"},
    {67, 8, Numero, "data da multa"}, {75, 15, Numero, "multa"}, {90, 110, Brancos, "brancos"},
    {200, 16, Zeros, "débito"}, {216, 1, Fixo, "zero", "0"}, {217, 12, Zeros, "conta do débito"},
    {229, 2, Brancos, "brancos"}, {231, 1, Fixo, "aviso", "0"}, {232, 9, Brancos, "brancos"},
};
// Optional record 04 with PIX data. The key starts at 82 and the txid at 159, the same columns as
// in kSantanderY, but the key's type has no field: 20 to 81 must be blank.
constexpr CampoPublicado kSicrediY[] = {
    MV_INICIO_COOP("748", "Y"), {18, 2, Fixo, "opcional", "04"}, {20, 62, Brancos, "brancos"},
    {82, 77, Texto, "chave PIX"}, {159, 35, Texto, "txid"}, {194, 47, Brancos, "brancos"},
};
// All totals are zeros, 24 to 115, so the trailer states the number of records only.
constexpr CampoPublicado kSicrediTLote240[] = {
    {1, 3, Fixo, "banco", "748"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"}, {18, 6, Numero, "registros"}, {24, 92, Zeros, "totais"}, {116, 125, Brancos, "brancos"},
};
// Same positions as kTArquivo240 with the bank code fixed at 748.
constexpr CampoPublicado kSicrediTArquivo240[] = {
    {1, 3, Fixo, "banco", "748"}, {4, 4, Fixo, "lote", "9999"}, {8, 1, Fixo, "registro", "9"},
    {9, 9, Brancos, "brancos"}, {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "registros"},
    {30, 6, Zeros, "contas"}, {36, 205, Brancos, "brancos"},
};
// The agency has four digits behind a fixed 0, which keeps the usual five columns 53 to 57. The
// agreement at 33 is free text and may be blank; in the batch header the same area must be blank.
constexpr CampoPublicado kSicoobArquivo240[] = {
    {1, 3, Fixo, "banco", "756"}, {4, 4, Fixo, "lote", "0000"}, {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"}, {18, 1, Numero, "inscrição"}, {19, 14, Numero, "CNPJ"}, {33, 20, Texto, "convênio"},
    {53, 1, Fixo, "zero", "0"}, {54, 4, Numero, "agência"}, {58, 1, Numero, "dígito"}, {59, 12, Numero, "conta"},
    {71, 2, Numero, "dígitos"}, {73, 30, Texto, "nome"}, {103, 30, Fixo, "banco", "SICOOB                        "},
    {133, 10, Brancos, "brancos"}, {143, 1, Fixo, "remessa", "1"}, {144, 8, Data8, "data"}, {152, 6, Numero, "hora"},
    {158, 6, Numero, "remessa"}, {164, 3, Fixo, "versão", "081"}, {167, 5, Zeros, "densidade"},
    {172, 69, Brancos, "brancos"},
};
// The split agency, a 0 at 54 and four digits at 55, follows the file header one column later.
// Messages, agreement and everything after 207 must be blank.
constexpr CampoPublicado kSicoobLote240[] = {
    {1, 3, Fixo, "banco", "756"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"}, {10, 2, Fixo, "serviço", "01"}, {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "040"}, {17, 1, Brancos, "branco"}, {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"}, {34, 20, Brancos, "brancos"}, {54, 1, Fixo, "zero", "0"}, {55, 4, Numero, "agência"},
    {59, 1, Numero, "dígito"}, {60, 12, Numero, "conta"}, {72, 1, Numero, "dígito"}, {73, 1, Brancos, "branco"},
    {74, 30, Texto, "nome"}, {104, 80, Brancos, "mensagens"}, {184, 8, Numero, "remessa"}, {192, 8, Data8, "data"},
    {200, 8, Zeros, "crédito"}, {208, 33, Brancos, "brancos"},
};
// The 20 columns of the our-number hold five parts: number 10, instalment 2, modality 2, the form
// code 4 as a literal, and 5 blanks. That adds up to 10 + 2 + 2 + 1 + 5 = 20, so the wallet still
// falls on 58. The contract at 230 may be any digits instead of zeros.
constexpr CampoPublicado kSicoobP240[] = {
    MV_INICIO_COOP("756", "P"), {18, 1, Fixo, "zero", "0"}, {19, 4, Numero, "agência"}, {23, 1, Numero, "dígito"},
    {24, 12, Numero, "conta"}, {36, 1, Numero, "dígito"}, {37, 1, Brancos, "branco"}, {38, 10, Numero, "nosso número"},
    {48, 2, Numero, "parcela"}, {50, 2, Numero, "modalidade"}, {52, 1, Fixo, "formulário", "4"},
    {53, 5, Brancos, "brancos"}, {58, 1, Numero, "carteira"}, {59, 1, Fixo, "zero", "0"}, {60, 1, Brancos, "branco"},
    {61, 2, Numero, "emissão e distribuição"}, {63, 15, Texto, "documento"}, {78, 8, Data8, "vencimento"},
    {86, 15, Numero, "valor"}, {101, 5, Zeros, "agência cobradora"}, {106, 1, Brancos, "branco"},
    {107, 2, Numero, "espécie"}, {109, 1, Texto, "aceite"}, {110, 8, Data8, "emissão"}, {118, 1, Numero, "juros"},
    {119, 8, Numero, "data de juros"}, {127, 15, Numero, "juros"}, {142, 1, Numero, "desconto"},
    {143, 8, Numero, "data do desconto"}, {151, 45, Numero, "desconto, IOF e abatimento"},
    {196, 25, Texto, "uso da empresa"}, {221, 3, Numero, "protesto"}, {224, 1, Fixo, "baixa", "0"},
    {225, 3, Brancos, "brancos"}, {228, 2, Fixo, "moeda", "09"}, {230, 10, Numero, "contrato"},
    {240, 1, Brancos, "branco"},
};
// The guarantor's name has 30 columns plus 10 blanks, whereas the payer's has 40. Type and number
// of the guarantor must be digits even when there is none.
constexpr CampoPublicado kSicoobQ240[] = {
    MV_INICIO_COOP("756", "Q"), {18, 1, Numero, "inscrição"}, {19, 15, Numero, "CPF/CNPJ"}, {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"}, {114, 15, Texto, "bairro"}, {129, 8, Numero, "CEP"}, {137, 15, Texto, "cidade"},
    {152, 2, Texto, "UF"}, {154, 1, Numero, "avalista"}, {155, 15, Numero, "inscrição do avalista"},
    {170, 30, Texto, "nome do avalista"}, {200, 10, Brancos, "brancos"}, {210, 3, Fixo, "correspondente", "000"},
    {213, 28, Brancos, "brancos"},
};
// Discount 2 may be filled, discount 3 must be 24 zeros. A limit date is accepted at 200, a place
// that is zeros in most segment R tables; being Numero, it passes as 00000000 too.
constexpr CampoPublicado kSicoobR240[] = {
    MV_INICIO_COOP("756", "R"), {18, 1, Numero, "desconto 2"}, {19, 23, Numero, "data e valor"},
    {42, 24, Zeros, "desconto 3"}, {66, 1, Numero, "multa"}, {67, 23, Numero, "data e valor"},
    {90, 110, Brancos, "brancos"}, {200, 8, Numero, "data limite"}, {208, 8, Zeros, "débito"},
    {216, 1, Brancos, "branco"}, {217, 12, Zeros, "conta do débito"}, {229, 2, Brancos, "brancos"},
    {231, 1, Fixo, "aviso", "0"}, {232, 9, Brancos, "brancos"},
};
// Print code 3, then 200 columns of messages as one text. The individual message lines inside it
// are not separated by the check.
constexpr CampoPublicado kSicoobS240[] = {
    MV_INICIO_COOP("756", "S"), {18, 1, Fixo, "impressão", "3"}, {19, 200, Texto, "mensagens"},
    {219, 22, Brancos, "brancos"},
};
// Positions agree with kTLote240: the first wallet has count and amount, the other three are 69
// zeros. The bank code is pinned here.
constexpr CampoPublicado kSicoobTLote240[] = {
    {1, 3, Fixo, "banco", "756"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"}, {18, 6, Numero, "registros"}, {24, 6, Numero, "títulos"}, {30, 17, Numero, "valor"},
    {47, 69, Zeros, "outras carteiras"}, {116, 125, Brancos, "brancos"},
};
// Same positions as kSicrediTArquivo240, with code 756.
constexpr CampoPublicado kSicoobTArquivo240[] = {
    {1, 3, Fixo, "banco", "756"}, {4, 4, Fixo, "lote", "9999"}, {8, 1, Fixo, "registro", "9"},
    {9, 9, Brancos, "brancos"}, {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "registros"},
    {30, 6, Zeros, "contas"}, {36, 205, Brancos, "brancos"},
};
#undef MV_INICIO_COOP
// Segment Y is present for the PIX golden that uses this list. Each row has a table with the
// bank's own code.
const Tabela kSicredi240[] = {
    {"0", {"header do arquivo", kSicrediArquivo240, 240}}, {"1", {"header do lote", kSicrediLote240, 240}},
    {"3P", {"segmento P", kSicrediP, 240}}, {"3Q", {"segmento Q", kSicrediQ, 240}},
    {"3R", {"segmento R", kSicrediR, 240}}, {"3Y", {"segmento Y", kSicrediY, 240}},
    {"5", {"trailer do lote", kSicrediTLote240, 240}}, {"9", {"trailer do arquivo", kSicrediTArquivo240, 240}},
};
// Here the optional segment is S, for messages, instead of Y. A golden of the other cooperative
// would already fail on the bank code in columns 1 to 3.
const Tabela kSicoob240[] = {
    {"0", {"header do arquivo", kSicoobArquivo240, 240}}, {"1", {"header do lote", kSicoobLote240, 240}},
    {"3P", {"segmento P", kSicoobP240, 240}}, {"3Q", {"segmento Q", kSicoobQ240, 240}},
    {"3R", {"segmento R", kSicoobR240, 240}}, {"3S", {"segmento S", kSicoobS240, 240}},
    {"5", {"trailer do lote", kSicoobTLote240, 240}}, {"9", {"trailer do arquivo", kSicoobTArquivo240, 240}},
};

// The message record is kMensagem80x4. Bank 084 is pinned in header and detail, so the two cannot
// disagree unnoticed.
const Tabela kSisprime400[] = {
    {"0", {"header", kSisprimeH400, 400}}, {"1", {"registro 1", kSisprime1, 400}},
    {"2", {"registro 2", kMensagem80x4, 400}}, {"9", {"trailer", kT400, 400}},
};
// No message record: the detail has its own 40-column message at 352.
const Tabela kCredisan400[] = {
    {"0", {"header", kCredisanH400, 400}}, {"1", {"registro 1", kCredisan1, 400}}, {"9", {"trailer", kT400, 400}},
};
// Header, detail and message table are all specific to code 756, the trailer is common. Record 2
// differs from kBradesco2, so that table is not reused.
const Tabela kBradescoSicoob400[] = {
    {"0", {"header", kBradescoSicoobH400, 400}}, {"1", {"registro 1", kBradescoSicoob1, 400}},
    {"2", {"registro 2", kBradescoSicoob2, 400}}, {"9", {"trailer", kT400, 400}},
};
// Two own tables and the shared trailer. The observations field at 352 of record 1 takes the place
// of a message record.
const Tabela kSicoob400[] = {
    {"0", {"header", kSicoobH400, 400}}, {"1", {"registro 1", kSicoob1, 400}}, {"9", {"trailer", kT400, 400}},
};

// ---- Ailos CNAB 400: header, detail 7, fine 5/99; CNAB 240 087/045 ----
constexpr CampoPublicado kAilosH400[] = {
    {1, 19, Fixo, "identificação", "01REMESSA01COBRANCA"}, {20, 7, Brancos, "brancos"},
    {27, 4, Numero, "agência"},  {31, 1, Numero, "dígito da agência"}, {32, 8, Numero, "conta"},
    {40, 1, Numero, "dígito da conta"}, {41, 6, Zeros, "zeros"}, {47, 30, Texto, "nome da empresa"},
    {77, 18, Texto, "banco"}, {95, 6, Data6, "data de gravação"}, {101, 7, Numero, "remessa"},
    {108, 22, Brancos, "brancos"}, {130, 7, Numero, "convênio"}, {137, 258, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Front part follows kBB7: seven-digit agreement at 32 and a 17-digit our-number at 64.
// Differences come later: the discount date at 174 and the IOF at 193 must be zeros, although a
// discount amount is allowed at 180. Protest days at 392 are Texto and may be blank.
constexpr CampoPublicado kAilos7[] = {
    {1, 1, Fixo, "tipo", "7"},            {2, 2, Numero, "inscrição"},          {4, 14, Numero, "CNPJ"},
    {18, 4, Numero, "agência"},           {22, 1, Numero, "DV agência"},        {23, 8, Numero, "conta"},
    {31, 1, Numero, "DV conta"},          {32, 7, Numero, "convênio"},          {39, 25, Texto, "seu número"},
    {64, 17, Numero, "nosso número"},     {81, 4, Zeros, "zeros"},              {85, 7, Brancos, "brancos"},
    {92, 3, Numero, "modalidade"},        {95, 7, Zeros, "zeros"},              {102, 5, Texto, "característica"},
    {107, 2, Numero, "carteira"},         {109, 2, Numero, "comando"},          {111, 10, Texto, "documento"},
    {121, 6, Data6, "vencimento"},        {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "085"},
    {143, 4, Zeros, "agência cobradora"}, {147, 1, Brancos, "branco"},          {148, 2, Numero, "espécie"},
    {150, 1, Texto, "aceite"},            {151, 6, Data6, "emissão"},           {157, 2, Numero, "instrução"},
    {159, 2, Zeros, "instrução 2"},       {161, 13, Numero, "juros"},           {174, 6, Zeros, "zeros"},
    {180, 13, Numero, "desconto"},        {193, 13, Zeros, "zeros"},            {206, 13, Numero, "abatimento"},
    {219, 2, Numero, "tipo do pagador"},  {221, 14, Numero, "CPF/CNPJ"},        {235, 37, Texto, "nome"},
    {272, 3, Brancos, "brancos"},         {275, 40, Texto, "endereço"},         {315, 12, Texto, "bairro"},
    {327, 8, Texto, "CEP"},               {335, 15, Texto, "cidade"},           {350, 2, Texto, "UF"},
    {352, 40, Texto, "mensagem"},         {392, 2, Texto, "dias de protesto"},  {394, 1, Brancos, "branco"},
    {395, 6, Numero, "sequência"},
};
// The fine is always a percentage here, code 2 at column 4, and its date must be real. kBB599
// accepts any digit for the code, any digits for the date and has a days field at 23, which is
// blank in this record.
constexpr CampoPublicado kAilos5[] = {
    {1, 3, Fixo, "tipo", "599"}, {4, 1, Fixo, "percentual", "2"}, {5, 6, Data6, "data da multa"},
    {11, 12, Numero, "multa"},   {23, 372, Brancos, "brancos"},   {395, 6, Numero, "sequência"},
};
// The batch number is checked as Zeros instead of the literal 0000, with the same effect over four
// columns. Bank code is Numero and left to the test. The combined digit at 72 may be blank.
constexpr CampoPublicado kAilosArquivo240[] = {
    {1, 3, Numero, "banco"},          {4, 4, Zeros, "lote"},            {8, 1, Fixo, "tipo", "0"},
    {9, 9, Brancos, "brancos"},       {18, 1, Numero, "inscrição"},     {19, 14, Numero, "CNPJ"},
    {33, 20, Texto, "convênio"},      {53, 5, Numero, "agência"},       {58, 1, Numero, "DV agência"},
    {59, 12, Numero, "conta"},        {71, 1, Numero, "DV conta"},      {72, 1, Texto, "DV agência/conta"},
    {73, 30, Texto, "nome"},          {103, 30, Texto, "banco"},        {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"},   {144, 8, Data8, "geração"},       {152, 6, Numero, "hora"},
    {158, 6, Numero, "sequencial"},   {164, 3, Fixo, "versão", "087"},  {167, 5, Zeros, "densidade"},
    {172, 69, Brancos, "brancos"},
};
// One column later than the file header from the agency on. The agreement is free text in both
// headers, messages must be blank.
constexpr CampoPublicado kAilosLote240[] = {
    {1, 3, Numero, "banco"},          {4, 4, Fixo, "lote", "0001"},     {8, 1, Fixo, "tipo", "1"},
    {9, 1, Fixo, "operação", "R"},    {10, 2, Fixo, "serviço", "01"},   {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "045"},   {17, 1, Brancos, "branco"},       {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},         {34, 20, Texto, "convênio"},      {54, 5, Numero, "agência"},
    {59, 1, Numero, "DV agência"},    {60, 12, Numero, "conta"},        {72, 1, Numero, "DV conta"},
    {73, 1, Texto, "DV agência/conta"}, {74, 30, Texto, "nome"},        {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "remessa"},      {192, 8, Data8, "gravação"},      {200, 8, Zeros, "crédito"},
    {208, 33, Brancos, "brancos"},
};
// Opening 17 columns for this bank's segments P, Q, R and S. The bank code is Numero, so it is the
// test's comparison with 085 that catches a wrong one.
#define MV_AILOS_PUB(letra)                                                                      \
    {1, 3, Numero, "banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo", "3"},            \
        {9, 5, Numero, "registro"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, \
        {16, 2, Numero, "movimento"}
// The write-off code is pinned to 2 with blank days behind it, so a number of days there would
// fail. Our-number is free text over 20 columns. Emission and distribution are read as one
// two-digit field.
constexpr CampoPublicado kAilosP[] = {
    MV_AILOS_PUB("P"),
    {18, 5, Numero, "agência"},       {23, 1, Numero, "DV agência"},    {24, 12, Numero, "conta"},
    {36, 1, Numero, "DV conta"},      {37, 1, Brancos, "DV"},           {38, 20, Texto, "nosso número"},
    {58, 1, Numero, "carteira"},      {59, 1, Fixo, "cadastramento", "1"}, {60, 1, Fixo, "documento", "1"},
    {61, 2, Numero, "emissão/distribuição"}, {63, 15, Texto, "número do documento"}, {78, 8, Data8, "vencimento"},
    {86, 15, Numero, "valor"},        {101, 5, Zeros, "agência cobradora"}, {106, 1, Brancos, "DV"},
    {107, 2, Numero, "espécie"},      {109, 1, Texto, "aceite"},        {110, 8, Data8, "emissão"},
    {118, 1, Numero, "código de juros"}, {119, 8, Numero, "data de juros"}, {127, 15, Numero, "juros"},
    {142, 1, Numero, "código de desconto"}, {143, 8, Numero, "data de desconto"}, {151, 15, Numero, "desconto"},
    {166, 15, Numero, "IOF"},         {181, 15, Numero, "abatimento"},  {196, 25, Texto, "uso da empresa"},
    {221, 1, Numero, "protesto"},     {222, 2, Numero, "prazo"},        {224, 1, Fixo, "baixa", "2"},
    {225, 3, Brancos, "prazo de baixa"}, {228, 2, Fixo, "moeda", "09"}, {230, 10, Zeros, "contrato"},
    {240, 1, Brancos, "branco"},
};
// A guarantor cannot be sent: 16 zeros cover type and number (1 + 15) and 40 blanks cover the
// name. Zeros and blanks are not interchangeable in these two fields.
constexpr CampoPublicado kAilosQ[] = {
    MV_AILOS_PUB("Q"),
    {18, 1, Numero, "inscrição"},     {19, 15, Numero, "CPF/CNPJ"},     {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},      {114, 15, Texto, "bairro"},       {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"},       {152, 2, Texto, "UF"},            {154, 16, Zeros, "avalista"},
    {170, 40, Brancos, "nome do avalista"}, {210, 3, Zeros, "correspondente"}, {213, 28, Brancos, "brancos"},
};
// The fine date is Data8, so this segment passes only for a title that has a fine with a real
// date; most other segment R tables accept zeros there. Both further discounts must be zeros, 48
// columns.
constexpr CampoPublicado kAilosR[] = {
    MV_AILOS_PUB("R"),
    {18, 48, Zeros, "descontos 2 e 3"}, {66, 1, Numero, "código da multa"}, {67, 8, Data8, "data da multa"},
    {75, 15, Numero, "multa"},        {90, 110, Brancos, "brancos"},    {200, 16, Zeros, "débito"},
    {216, 1, Brancos, "branco"},      {217, 12, Zeros, "conta do débito"}, {229, 2, Brancos, "brancos"},
    {231, 1, Zeros, "aviso"},         {232, 9, Brancos, "brancos"},
};
// Same shape as kSicoobS240: code 3, 200 columns of text, 22 blanks, 219 + 22 = 241.
constexpr CampoPublicado kAilosS[] = {
    MV_AILOS_PUB("S"), {18, 1, Fixo, "impressão", "3"}, {19, 200, Texto, "mensagens"}, {219, 22, Brancos, "brancos"},
};
#undef MV_AILOS_PUB
// Count and amount of the first wallet, then 69 zeros for the rest. Bank code Numero, otherwise
// the positions of kSicoobTLote240.
constexpr CampoPublicado kAilosTLote240[] = {
    {1, 3, Numero, "banco"},          {4, 4, Fixo, "lote", "0001"},     {8, 1, Fixo, "tipo", "5"},
    {9, 9, Brancos, "brancos"},       {18, 6, Numero, "registros"},     {24, 6, Numero, "títulos"},
    {30, 17, Numero, "valor"},        {47, 69, Zeros, "zeros"},         {116, 125, Brancos, "brancos"},
};
// One batch, digit-only record count, zeros at 30 to 35 and blanks from 36, as in kTArquivo240.
constexpr CampoPublicado kAilosTArquivo240[] = {
    {1, 3, Numero, "banco"},          {4, 4, Fixo, "lote", "9999"},     {8, 1, Fixo, "tipo", "9"},
    {9, 9, Brancos, "brancos"},       {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "registros"},
    {30, 6, Zeros, "zeros"},          {36, 205, Brancos, "brancos"},
};

// Detail record 7 and fine record 599; there is no row for record 1. The name shown in failures
// says record 5, though the key compared has three characters.
const Tabela kAilos400[] = {
    {"0", {"header", kAilosH400, 400}}, {"7", {"registro 7", kAilos7, 400}},
    {"599", {"registro 5", kAilos5, 400}}, {"9", {"trailer", kT400, 400}},
};
// Segment S is listed next to P, Q and R. A golden without messages still passes, because unused
// rows are not an error.
const Tabela kAilos240[] = {
    {"0", {"header do arquivo", kAilosArquivo240, 240}}, {"1", {"header do lote", kAilosLote240, 240}},
    {"3P", {"segmento P", kAilosP, 240}},                 {"3Q", {"segmento Q", kAilosQ, 240}},
    {"3R", {"segmento R", kAilosR, 240}},                 {"3S", {"segmento S", kAilosS, 240}},
    {"5", {"trailer do lote", kAilosTLote240, 240}},      {"9", {"trailer do arquivo", kAilosTArquivo240, 240}},
};

// ---- CrediSIS CNAB 400 (record 1 and 7, fine 5/99) and CNAB 240 101/060 ----
constexpr CampoPublicado kCredisisH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 4, Numero, "agência"}, {31, 1, Numero, "DV agência"}, {32, 8, Numero, "conta"}, {40, 1, Numero, "DV conta"},
    {41, 6, Numero, "convênio"}, {47, 30, Texto, "nome"}, {77, 3, Fixo, "banco", "097"},
    {80, 15, Fixo, "nome do banco", "097CENTRALCRED "}, {95, 6, Data6, "gravação"}, {101, 7, Numero, "remessa"},
    {108, 287, Brancos, "brancos"}, {395, 6, Fixo, "sequência", "000001"},
};
// For six-digit agreements. Column 140 holds 001 although the header holds 097, so the collecting
// bank is another one, and the test's header check would not notice a change here. The agreement
// is Texto and not forced to be digits. Discount date and amounts are plain digits.
constexpr CampoPublicado kCredisis1[] = {
    {1, 1, Fixo, "tipo", "1"},            {2, 2, Numero, "inscrição"},        {4, 14, Numero, "CNPJ"},
    {18, 4, Numero, "agência"},           {22, 1, Numero, "DV agência"},      {23, 8, Numero, "conta"},
    {31, 1, Numero, "DV conta"},          {32, 6, Texto, "convênio"},         {38, 25, Texto, "seu número"},
    {63, 11, Texto, "nosso número"},      {74, 1, Texto, "DV nosso número"},  {75, 4, Zeros, "zeros"},
    {79, 7, Brancos, "brancos"},          {86, 3, Numero, "modalidade"},      {89, 13, Zeros, "zeros"},
    {102, 5, Texto, "característica"},    {107, 2, Numero, "carteira"},       {109, 2, Numero, "comando"},
    {111, 10, Texto, "documento"},        {121, 6, Data6, "vencimento"},      {127, 13, Numero, "valor"},
    {140, 3, Fixo, "banco", "001"},       {143, 4, Zeros, "agência cobradora"}, {147, 1, Brancos, "branco"},
    {148, 2, Texto, "espécie"},           {150, 1, Texto, "aceite"},          {151, 6, Data6, "emissão"},
    {157, 4, Numero, "instrução"},        {161, 13, Numero, "juros"},         {174, 6, Numero, "desconto até"},
    {180, 13, Numero, "desconto"},        {193, 13, Numero, "IOF"},           {206, 13, Numero, "abatimento"},
    {219, 2, Numero, "tipo do pagador"},  {221, 14, Numero, "CPF/CNPJ"},      {235, 37, Texto, "nome"},
    {272, 3, Brancos, "brancos"},         {275, 40, Texto, "endereço"},       {315, 12, Texto, "bairro"},
    {327, 8, Texto, "CEP"},               {335, 15, Texto, "cidade"},         {350, 2, Texto, "UF"},
    {352, 40, Texto, "mensagem"},         {392, 2, Texto, "dias de protesto"}, {394, 1, Brancos, "branco"},
    {395, 6, Numero, "sequência"},
};
// More lenient than kAilos5: the fine code may be any digit and the date any six digits, zeros
// included. The twelve digits of the fine run from 11 to 22.
constexpr CampoPublicado kCredisis5[] = {
    {1, 3, Fixo, "tipo", "599"}, {4, 1, Numero, "tipo de multa"}, {5, 6, Numero, "data da multa"},
    {11, 12, Numero, "multa"},   {23, 372, Brancos, "brancos"},   {395, 6, Numero, "sequência"},
};
// The agreement is numeric over the full 20 columns, so it must be padded with zeros, not blanks.
// CSP is expected at 223, the same place as in kBBArquivo240. There is no density: 167 to 222 are
// blank.
constexpr CampoPublicado kCredisisArquivo240[] = {
    {1, 3, Fixo, "banco", "097"},      {4, 4, Zeros, "lote"},           {8, 1, Fixo, "tipo", "0"},
    {9, 9, Brancos, "brancos"},        {18, 1, Numero, "inscrição"},    {19, 14, Numero, "CNPJ"},
    {33, 20, Numero, "convênio"},      {53, 5, Numero, "agência"},      {58, 1, Brancos, "DV agência"},
    {59, 12, Numero, "conta"},         {71, 1, Numero, "DV conta"},     {72, 1, Brancos, "DV agência/conta"},
    {73, 30, Texto, "nome"},           {103, 30, Texto, "banco"},       {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"},    {144, 8, Data8, "geração"},      {152, 6, Numero, "hora"},
    {158, 6, Numero, "sequencial"},    {164, 3, Fixo, "versão", "101"}, {167, 56, Brancos, "brancos"},
    {223, 3, Fixo, "identificação", "CSP"}, {226, 15, Brancos, "brancos"},
};
// The line is blank from 200 on, where most batch headers have eight zeros for the credit date
// first. The two digits at 59 and 73 must be blank, the account's own digit at 72 is required.
constexpr CampoPublicado kCredisisLote240[] = {
    {1, 3, Fixo, "banco", "097"},      {4, 4, Fixo, "lote", "0001"},    {8, 1, Fixo, "tipo", "1"},
    {9, 1, Fixo, "operação", "R"},     {10, 2, Fixo, "serviço", "01"},  {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "060"},    {17, 1, Brancos, "branco"},      {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},          {34, 20, Numero, "convênio"},    {54, 5, Numero, "agência"},
    {59, 1, Brancos, "DV agência"},    {60, 12, Numero, "conta"},       {72, 1, Numero, "DV conta"},
    {73, 1, Brancos, "DV"},            {74, 30, Texto, "nome"},         {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "remessa"},       {192, 8, Data8, "gravação"},     {200, 41, Brancos, "brancos"},
};
// Opening fields of this bank's P, Q and R with code 097 pinned, hence checked twice, here and by
// the test.
#define MV_CREDISIS_PUB(letra)                                                                   \
    {1, 3, Fixo, "banco", "097"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo", "3"},      \
        {9, 5, Numero, "registro"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, \
        {16, 2, Numero, "movimento"}
// IOF and rebate have no values in this layout: 30 blanks at 166 cover both 15-digit amounts.
// Write-off, 224 to 227, and contract, 230 to 240, are blank as well, where other tables want
// digits. The our-number must be 20 digits.
constexpr CampoPublicado kCredisisP[] = {
    MV_CREDISIS_PUB("P"),
    {18, 5, Numero, "agência"},        {23, 1, Brancos, "DV agência"},  {24, 12, Numero, "conta"},
    {36, 1, Numero, "DV conta"},       {37, 1, Brancos, "DV"},          {38, 20, Numero, "nosso número"},
    {58, 1, Fixo, "carteira", "1"},    {59, 1, Fixo, "cadastramento", "1"}, {60, 1, Brancos, "documento"},
    {61, 2, Numero, "emissão/distribuição"}, {63, 15, Texto, "número do documento"}, {78, 8, Data8, "vencimento"},
    {86, 15, Numero, "valor"},         {101, 5, Numero, "agência cobradora"}, {106, 1, Brancos, "DV"},
    {107, 2, Texto, "espécie"},        {109, 1, Texto, "aceite"},       {110, 8, Data8, "emissão"},
    {118, 1, Numero, "código de juros"}, {119, 8, Numero, "data de juros"}, {127, 15, Numero, "juros"},
    {142, 1, Numero, "código de desconto"}, {143, 8, Numero, "data de desconto"}, {151, 15, Numero, "desconto"},
    {166, 30, Brancos, "IOF e abatimento"}, {196, 25, Texto, "uso da empresa"}, {221, 1, Numero, "protesto"},
    {222, 2, Numero, "prazo"},         {224, 4, Brancos, "baixa"},      {228, 2, Fixo, "moeda", "09"},
    {230, 11, Brancos, "contrato"},
};
// The guarantor area is entirely blank, 1 + 15 + 40 = 56 columns from 154. In exchange the
// correspondent fields are filled: 097 at 210 and the our-number in 20 digits at 213.
constexpr CampoPublicado kCredisisQ[] = {
    MV_CREDISIS_PUB("Q"),
    {18, 1, Numero, "inscrição"},      {19, 15, Numero, "CPF/CNPJ"},    {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},       {114, 15, Texto, "bairro"},      {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"},        {152, 2, Texto, "UF"},           {154, 56, Brancos, "avalista"},
    {210, 3, Fixo, "correspondente", "097"}, {213, 20, Numero, "nosso número"}, {233, 8, Brancos, "brancos"},
};
// The second discount's amount and the fine date are Texto, so blanks pass where a code or date is
// absent. The third discount is a literal 0 followed by 23 blanks, not zeros.
constexpr CampoPublicado kCredisisR[] = {
    MV_CREDISIS_PUB("R"),
    {18, 1, Numero, "código do desconto 2"}, {19, 8, Numero, "data do desconto 2"}, {27, 15, Texto, "desconto 2"},
    {42, 1, Fixo, "desconto 3", "0"},  {43, 23, Brancos, "desconto 3"}, {66, 1, Numero, "código da multa"},
    {67, 8, Texto, "data da multa"},   {75, 15, Numero, "multa"},       {90, 10, Brancos, "brancos"},
    {100, 80, Texto, "mensagens"},     {180, 61, Brancos, "brancos"},
};
#undef MV_CREDISIS_PUB
// 23 zeros for the first wallet and blanks for everything after it; real totals would be rejected.
constexpr CampoPublicado kCredisisTLote240[] = {
    {1, 3, Fixo, "banco", "097"},      {4, 4, Fixo, "lote", "0001"},    {8, 1, Fixo, "tipo", "5"},
    {9, 9, Brancos, "brancos"},        {18, 6, Numero, "registros"},    {24, 23, Zeros, "zeros"},
    {47, 194, Brancos, "brancos"},
};
// Blank from column 30, like kCaixaTArquivo240, with code 097.
constexpr CampoPublicado kCredisisTArquivo240[] = {
    {1, 3, Fixo, "banco", "097"},      {4, 4, Fixo, "lote", "9999"},    {8, 1, Fixo, "tipo", "9"},
    {9, 9, Brancos, "brancos"},        {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "registros"},
    {30, 211, Brancos, "brancos"},
};

// The list has record 1 but no record 7, so a golden made with a seven-digit agreement would need
// another row.
const Tabela kCredisis400[] = {
    {"0", {"header", kCredisisH400, 400}}, {"1", {"registro 1", kCredisis1, 400}},
    {"599", {"registro 5", kCredisis5, 400}}, {"9", {"trailer", kT400, 400}},
};
// No segment S: messages go into segment R at 100 to 179.
const Tabela kCredisis240[] = {
    {"0", {"header do arquivo", kCredisisArquivo240, 240}}, {"1", {"header do lote", kCredisisLote240, 240}},
    {"3P", {"segmento P", kCredisisP, 240}},                 {"3Q", {"segmento Q", kCredisisQ, 240}},
    {"3R", {"segmento R", kCredisisR, 240}},                 {"5", {"trailer do lote", kCredisisTLote240, 240}},
    {"9", {"trailer do arquivo", kCredisisTArquivo240, 240}},
};

// ---- ABC Brasil CNAB 400: header, records 1, 5, 20, 4, trailer ----
constexpr CampoPublicado kABCH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código de transmissão"},       {47, 30, Texto, "empresa"},
    {77, 3, Fixo, "banco", "246"},                  {80, 15, Fixo, "nome", "ABC BRASIL     "},
    {95, 6, Data6, "data"},                         {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The our-number is ten digits with its check digit at 73, and 16 blanks follow. Second
// instruction and the digit at 394 are pinned to zeros. The fine is in this record, at 90 to 105:
// type, 13-digit amount and two digits of days.
constexpr CampoPublicado kABC1[] = {
    {1, 1, Fixo, "tipo", "1"},          {2, 2, Numero, "inscrição"},          {4, 14, Numero, "CNPJ/CPF"},
    {18, 20, Texto, "transmissão"},     {38, 25, Texto, "uso da empresa"},    {63, 10, Numero, "nosso número"},
    {73, 1, Numero, "dígito"},          {74, 16, Brancos, "brancos"},         {90, 1, Numero, "tipo de multa"},
    {91, 13, Numero, "multa"},          {104, 2, Numero, "dias de multa"},    {106, 2, Brancos, "brancos"},
    {108, 1, Numero, "carteira"},       {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"},      {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "246"},
    {143, 5, Zeros, "agência cobradora"}, {148, 2, Texto, "espécie"},        {150, 1, Texto, "aceite"},
    {151, 6, Data6, "emissão"},         {157, 2, Numero, "instrução 1"},      {159, 2, Fixo, "instrução 2", "00"},
    {161, 13, Numero, "juros"},         {174, 6, Numero, "desconto até"},     {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"},           {206, 13, Numero, "abatimento"},      {219, 2, Numero, "inscrição pagador"},
    {221, 14, Numero, "CPF/CNPJ"},      {235, 30, Texto, "nome"},             {265, 10, Brancos, "brancos"},
    {275, 40, Texto, "endereço"},       {315, 12, Texto, "bairro"},           {327, 8, Numero, "CEP"},
    {335, 15, Texto, "cidade"},         {350, 2, Texto, "UF"},                {352, 30, Texto, "avalista"},
    {382, 10, Brancos, "brancos"},      {392, 2, Numero, "dias de protesto"}, {394, 1, Fixo, "moeda", "0"},
    {395, 6, Numero, "sequência"},
};
// Guarantor's address. Columns 2 to 121, which hold an e-mail in kItau5, must be blank; from 122
// to 214 both tables have the same fields.
constexpr CampoPublicado kABC5[] = {
    {1, 1, Fixo, "tipo", "5"},        {2, 120, Brancos, "brancos"},   {122, 2, Numero, "inscrição"},
    {124, 14, Numero, "CNPJ/CPF"},    {138, 40, Texto, "endereço"},   {178, 12, Texto, "bairro"},
    {190, 8, Numero, "CEP"},          {198, 15, Texto, "cidade"},     {213, 2, Texto, "UF"},
    {215, 180, Brancos, "brancos"},   {395, 6, Numero, "sequência"},
};
// 345 columns of messages, which is five times 69, checked as one text. The key is 20, found by
// the two-character step; this list has no row for a plain 2.
constexpr CampoPublicado kABC20[] = {
    {1, 2, Fixo, "tipo", "20"},       {3, 345, Texto, "mensagens"},   {348, 47, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// One invoice takes 15 + 13 + 8 + 44 = 80 columns from p. Amount, date and key are Numero, so an
// unused invoice must be filled with zeros; blanks would fail. The argument is used in sums, so a
// plain number is expected.
#define MV_ABC_NFE(p) {p, 15, Texto, "NF-e"}, {p + 15, 13, Numero, "valor"}, {p + 28, 8, Numero, "emissão"}, \
                      {p + 36, 44, Numero, "chave"}
// Three invoices at 2, 82 and 162, each 80 columns long, so the blanks begin at 242 (242 + 153 =
// 395). A fourth invoice in one record would therefore be reported as text in the blank stretch.
constexpr CampoPublicado kABC4[] = {
    {1, 1, Fixo, "tipo", "4"}, MV_ABC_NFE(2), MV_ABC_NFE(82), MV_ABC_NFE(162),
    {242, 153, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
#undef MV_ABC_NFE
// Key 20 must be reachable before column 1 is tried, since 2 alone has no row. The remaining keys
// are single characters.
const Tabela kABCBrasil400[] = {
    {"0", {"header", kABCH400, 400}},   {"1", {"registro 1", kABC1, 400}},  {"5", {"registro 5", kABC5, 400}},
    {"20", {"registro 20", kABC20, 400}}, {"4", {"registro 4", kABC4, 400}}, {"9", {"trailer", kT400, 400}},
};

// ---- ABC Brasil CNAB 240: headers, segments P, Q, R, S, Y-52, trailers ----
constexpr CampoPublicado kABCArquivo240[] = {
    {1, 3, Fixo, "banco", "246"},      {4, 4, Fixo, "lote", "0000"},      {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"},        {18, 1, Numero, "inscrição"},      {19, 14, Numero, "CNPJ"},
    {33, 40, Texto, "convênio"},       {73, 30, Texto, "empresa"},        {103, 30, Texto, "banco"},
    {133, 10, Brancos, "brancos"},     {143, 1, Fixo, "remessa", "1"},    {144, 8, Data8, "data"},
    {152, 6, Numero, "hora"},          {158, 6, Numero, "sequencial"},    {164, 3, Fixo, "versão", "040"},
    {167, 5, Zeros, "densidade"},      {172, 69, Brancos, "brancos"},
};
// Agreement and account share one free text of 40 columns, 34 to 73, so their inner layout is not
// checked in this header or in the file header.
constexpr CampoPublicado kABCLote240[] = {
    {1, 3, Fixo, "banco", "246"},      {4, 4, Fixo, "lote", "0001"},      {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"},     {10, 2, Fixo, "serviço", "01"},    {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão", "030"},    {17, 1, Brancos, "branco"},        {18, 1, Numero, "inscrição"},
    {19, 15, Numero, "CNPJ"},          {34, 40, Texto, "convênio"},       {74, 30, Texto, "empresa"},
    {104, 80, Brancos, "mensagens"},   {184, 8, Numero, "remessa"},       {192, 8, Data8, "gravação"},
    {200, 8, Zeros, "crédito"},        {208, 33, Brancos, "brancos"},
};
// Opening 17 columns with code 246 for segments P, Q, R, S and Y of this bank; each table goes on
// at 18.
#define MV_ABC_SEGMENTO(letra)                                                                            \
    {1, 3, Fixo, "banco", "246"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "3"},            \
        {9, 5, Numero, "registro do lote"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, \
        {16, 2, Numero, "movimento"}
// Three literals limit what may be sent: product 5 at 38, 122 at 59 to 61 and species 02 at 107.
// The area 38 to 57 adds up as 1 + 5 + 3 + 10 + 1 = 20: product, zeros, modality, number, digit.
constexpr CampoPublicado kABCP[] = {
    MV_ABC_SEGMENTO("P"),
    {18, 20, Texto, "convênio"},       {38, 1, Fixo, "produto", "5"},     {39, 5, Zeros, "zeros"},
    {44, 3, Numero, "modalidade"},     {47, 10, Numero, "nosso número"},  {57, 1, Numero, "dígito"},
    {58, 1, Numero, "característica"}, {59, 3, Fixo, "carteira, documento, emissão", "122"},
    {62, 1, Numero, "distribuição"},   {63, 15, Texto, "seu número"},     {78, 8, Data8, "vencimento"},
    {86, 15, Numero, "valor"},         {101, 6, Zeros, "agência cobradora"}, {107, 2, Fixo, "espécie", "02"},
    {109, 1, Texto, "aceite"},         {110, 8, Data8, "emissão"},        {118, 1, Numero, "juros"},
    {119, 8, Numero, "data de juros"}, {127, 15, Numero, "juros"},        {142, 1, Numero, "desconto"},
    {143, 8, Numero, "data de desconto"}, {151, 15, Numero, "desconto"},  {166, 15, Numero, "IOF"},
    {181, 15, Numero, "abatimento"},   {196, 25, Texto, "uso da empresa"}, {221, 1, Numero, "protesto"},
    {222, 2, Numero, "dias de protesto"}, {224, 1, Numero, "baixa"},      {225, 3, Numero, "dias de baixa"},
    {228, 2, Fixo, "moeda", "09"},     {230, 10, Zeros, "contrato"},      {240, 1, Brancos, "branco"},
};
// Five and three digits for the CEP, three zeros for the correspondent and 28 blanks. The
// guarantor's type and number have to be digits even when unused.
constexpr CampoPublicado kABCQ[] = {
    MV_ABC_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},      {19, 15, Numero, "CNPJ/CPF"},      {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},       {114, 15, Texto, "bairro"},        {129, 5, Numero, "CEP"},
    {134, 3, Numero, "sufixo"},        {137, 15, Texto, "cidade"},        {152, 2, Texto, "UF"},
    {154, 1, Numero, "inscrição do avalista"}, {155, 15, Numero, "CNPJ/CPF do avalista"},
    {170, 40, Texto, "avalista"},      {210, 3, Zeros, "correspondente"}, {213, 28, Brancos, "brancos"},
};
// Carries the fine alone: zeros for both discounts before it and 151 blanks after it, so messages
// must travel in segment S.
constexpr CampoPublicado kABCR[] = {
    MV_ABC_SEGMENTO("R"),
    {18, 48, Zeros, "descontos 2 e 3"}, {66, 1, Numero, "multa"},        {67, 8, Numero, "data da multa"},
    {75, 15, Numero, "valor da multa"}, {90, 151, Brancos, "brancos"},
};
// 101 joins the print code 1 with line number 01, so the table accepts only a first line in this
// segment. The text has 140 columns, followed by the literal 01 at 161.
constexpr CampoPublicado kABCS[] = {
    MV_ABC_SEGMENTO("S"),
    {18, 3, Fixo, "impressão e linha", "101"}, {21, 140, Texto, "mensagem"}, {161, 2, Fixo, "caractere", "01"},
    {163, 78, Brancos, "brancos"},
};
// Two invoices of 15 + 15 + 8 + 44 = 82 columns, at 20 and 102, end at 183. Amounts have 15 digits
// here against 13 in the CNAB 400 record. The key is Texto, so the second one may be blank, but
// its amount and date need digits.
constexpr CampoPublicado kABCY[] = {
    MV_ABC_SEGMENTO("Y"),
    {18, 2, Fixo, "registro opcional", "52"},
    {20, 15, Texto, "NF-e 1"},  {35, 15, Numero, "valor 1"},  {50, 8, Numero, "emissão 1"},  {58, 44, Texto, "chave 1"},
    {102, 15, Texto, "NF-e 2"}, {117, 15, Numero, "valor 2"}, {132, 8, Numero, "emissão 2"}, {140, 44, Texto, "chave 2"},
    {184, 57, Brancos, "brancos"},
};
#undef MV_ABC_SEGMENTO
// Four wallets, each with a 6-digit count and a 17-digit amount, start at 24, 47, 70 and 93. The
// same 92 columns are one block in kSafraTLote240. All eight need digits only, so wallets without
// titles are zeros.
constexpr CampoPublicado kABCTLote240[] = {
    {1, 3, Fixo, "banco", "246"},      {4, 4, Fixo, "lote", "0001"},      {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"},        {18, 6, Numero, "registros"},      {24, 6, Numero, "simples"},
    {30, 17, Numero, "valor simples"}, {47, 6, Numero, "vinculada"},      {53, 17, Numero, "valor vinculada"},
    {70, 6, Numero, "caucionada"},     {76, 17, Numero, "valor caucionada"}, {93, 6, Numero, "descontada"},
    {99, 17, Numero, "valor descontada"}, {116, 125, Brancos, "brancos"},
};
// Used for two goldens, the second for titles with invoices, where segment Y comes in. The key 3Y
// does not include the subtype; the literal 52 in kABCY takes care of it.
const Tabela kABCBrasil240[] = {
    {"0", {"header do arquivo", kABCArquivo240, 240}}, {"1", {"header do lote", kABCLote240, 240}},
    {"3P", {"segmento P", kABCP, 240}},                 {"3Q", {"segmento Q", kABCQ, 240}},
    {"3R", {"segmento R", kABCR, 240}},                 {"3S", {"segmento S", kABCS, 240}},
    {"3Y", {"segmento Y-52", kABCY, 240}},              {"5", {"trailer do lote", kABCTLote240, 240}},
    {"9", {"trailer do arquivo", kTArquivo240, 240}},
};

// ---- Banco da Amazônia CNAB 240: headers, segments P, Q, R, trailers ----
constexpr CampoPublicado kAmzArquivo240[] = {
    {1, 3, Fixo, "banco", "003"},      {4, 4, Fixo, "lote", "0000"},      {8, 1, Fixo, "registro", "0"},
    {9, 9, Brancos, "brancos"},        {18, 1, Numero, "inscrição"},      {19, 14, Numero, "CNPJ"},
    {33, 20, Texto, "convênio"},       {53, 5, Numero, "agência"},        {58, 1, Numero, "DV agência"},
    {59, 12, Numero, "conta"},         {71, 1, Numero, "DV conta"},       {72, 1, Brancos, "DV"},
    {73, 30, Texto, "empresa"},        {103, 30, Texto, "banco"},         {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"},    {144, 8, Data8, "data"},           {152, 6, Numero, "hora"},
    {158, 6, Numero, "sequencial"},    {164, 3, Fixo, "versão", "090"},   {167, 5, Zeros, "densidade"},
    {172, 20, Brancos, "banco"},       {192, 20, Texto, "empresa"},       {212, 29, Brancos, "brancos"},
};
// R01 joins operation and service, three columns from 9. Bank 003 and batch 0001 are pinned, so a
// second batch would be reported.
constexpr CampoPublicado kAmzLote240[] = {
    {1, 3, Fixo, "banco", "003"},      {4, 4, Fixo, "lote", "0001"},      {8, 1, Fixo, "registro", "1"},
    {9, 3, Fixo, "operação e serviço", "R01"}, {12, 2, Brancos, "brancos"}, {14, 3, Fixo, "versão", "047"},
    {17, 1, Brancos, "branco"},        {18, 1, Numero, "inscrição"},      {19, 15, Numero, "CNPJ"},
    {34, 20, Texto, "convênio"},       {54, 5, Numero, "agência"},        {59, 1, Numero, "DV agência"},
    {60, 12, Numero, "conta"},         {72, 1, Numero, "DV conta"},       {73, 1, Brancos, "DV"},
    {74, 30, Texto, "empresa"},        {104, 80, Brancos, "mensagens"},   {184, 8, Numero, "remessa"},
    {192, 8, Data8, "gravação"},       {200, 8, Zeros, "crédito"},        {208, 33, Brancos, "brancos"},
};
// First 17 columns of segments P, Q and R, with code 003.
#define MV_AMZ_SEGMENTO(letra)                                                                            \
    {1, 3, Fixo, "banco", "003"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "registro", "3"},            \
        {9, 5, Numero, "registro do lote"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, \
        {16, 2, Numero, "movimento"}
// The collecting agency and its digit are six digits of any value, where most P tables want zeros.
// The species is Texto. Contract must be zeros and the last column blank.
constexpr CampoPublicado kAmzP[] = {
    MV_AMZ_SEGMENTO("P"),
    {18, 5, Numero, "agência"},        {23, 1, Numero, "DV agência"},     {24, 12, Numero, "conta"},
    {36, 1, Numero, "DV conta"},       {37, 1, Brancos, "DV"},            {38, 20, Texto, "nosso número"},
    {58, 1, Numero, "carteira"},       {59, 1, Fixo, "cadastramento", "1"}, {60, 1, Numero, "documento"},
    {61, 2, Numero, "emissão"},        {63, 15, Texto, "documento"},      {78, 8, Data8, "vencimento"},
    {86, 15, Numero, "valor"},         {101, 6, Numero, "agência cobradora"}, {107, 2, Texto, "espécie"},
    {109, 1, Texto, "aceite"},         {110, 8, Data8, "emissão"},        {118, 1, Numero, "juros"},
    {119, 8, Numero, "data de juros"}, {127, 15, Numero, "juros"},        {142, 1, Numero, "desconto"},
    {143, 8, Numero, "data de desconto"}, {151, 15, Numero, "desconto"},  {166, 15, Numero, "IOF"},
    {181, 15, Numero, "abatimento"},   {196, 25, Texto, "uso da empresa"}, {221, 1, Numero, "protesto"},
    {222, 2, Numero, "dias de protesto"}, {224, 1, Numero, "baixa"},      {225, 3, Numero, "dias de baixa"},
    {228, 2, Fixo, "moeda", "09"},     {230, 10, Zeros, "contrato"},      {240, 1, Brancos, "branco"},
};
// No guarantor: zeros for type and number, blanks for the name, the same rule as in kAilosQ.
constexpr CampoPublicado kAmzQ[] = {
    MV_AMZ_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},      {19, 15, Numero, "CNPJ/CPF"},      {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},       {114, 15, Texto, "bairro"},        {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"},        {152, 2, Texto, "UF"},             {154, 16, Zeros, "avalista"},
    {170, 40, Brancos, "avalista"},    {210, 3, Zeros, "correspondente"}, {213, 28, Brancos, "brancos"},
};
// Debit data from 200 are 31 zeros in one field, up to 230, including the columns that are blanks
// in kBradescoR. The notice code at 231 is pinned to 0.
constexpr CampoPublicado kAmzR[] = {
    MV_AMZ_SEGMENTO("R"),
    {18, 48, Zeros, "descontos 2 e 3"}, {66, 1, Numero, "multa"},        {67, 8, Numero, "data da multa"},
    {75, 15, Numero, "valor da multa"}, {90, 110, Brancos, "brancos"},   {200, 31, Zeros, "débito"},
    {231, 1, Fixo, "aviso", "0"},       {232, 9, Brancos, "brancos"},
};
#undef MV_AMZ_SEGMENTO
// Zeros for all four wallets; the record count at 18 is the only information.
constexpr CampoPublicado kAmzTLote240[] = {
    {1, 3, Fixo, "banco", "003"},      {4, 4, Fixo, "lote", "0001"},      {8, 1, Fixo, "registro", "5"},
    {9, 9, Brancos, "brancos"},        {18, 6, Numero, "registros"},      {24, 92, Zeros, "totais"},
    {116, 125, Brancos, "brancos"},
};
// Columns 30 to 35 are Texto and thus unchecked, so blanks and zeros both pass where kTArquivo240
// insists on zeros.
constexpr CampoPublicado kAmzTArquivo240[] = {
    {1, 3, Fixo, "banco", "003"},      {4, 4, Fixo, "lote", "9999"},      {8, 1, Fixo, "registro", "9"},
    {9, 9, Brancos, "brancos"},        {18, 6, Fixo, "lotes", "000001"},  {24, 6, Numero, "registros"},
    {30, 6, Texto, "contas"},          {36, 205, Brancos, "brancos"},
};
// Every row has this bank's own table because the code 003 is pinned in each. Segments beyond P, Q
// and R are not accepted.
const Tabela kAmazonia240[] = {
    {"0", {"header do arquivo", kAmzArquivo240, 240}}, {"1", {"header do lote", kAmzLote240, 240}},
    {"3P", {"segmento P", kAmzP, 240}},                 {"3Q", {"segmento Q", kAmzQ, 240}},
    {"3R", {"segmento R", kAmzR, 240}},                 {"5", {"trailer do lote", kAmzTLote240, 240}},
    {"9", {"trailer do arquivo", kAmzTArquivo240, 240}},
};

// ---- Banestes CNAB 400: header, detail, trailer ----
constexpr CampoPublicado kBanestesH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 11, Numero, "conta"},                      {38, 9, Brancos, "brancos"},
    {47, 30, Texto, "empresa"},                     {77, 3, Fixo, "banco", "021"},
    {80, 8, Fixo, "nome", "BANESTES"},              {88, 7, Brancos, "brancos"},
    {95, 6, Data6, "data"},                         {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Interest is split into a one-digit code at 161 and 12 digits at 162, together the usual 13
// columns. The guarantor's type and number come before the wallet, at 93 and 94, and no name is
// sent. The issue code at 143 fills seven columns that often hold bank agency and species.
constexpr CampoPublicado kBanestes1[] = {
    {1, 1, Fixo, "tipo", "1"},          {2, 2, Numero, "inscrição"},        {4, 14, Numero, "CNPJ"},
    {18, 11, Numero, "conta"},          {29, 9, Brancos, "brancos"},        {38, 25, Texto, "uso da empresa"},
    {63, 10, Numero, "nosso número"},   {73, 1, Numero, "multa"},           {74, 9, Numero, "percentual"},
    {83, 6, Brancos, "brancos"},        {89, 4, Zeros, "zeros"},            {93, 1, Numero, "avalista"},
    {94, 14, Numero, "CNPJ/CPF do avalista"}, {108, 1, Numero, "carteira"}, {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "documento"},      {121, 6, Data6, "vencimento"},      {127, 13, Numero, "valor"},
    {140, 3, Fixo, "banco", "021"},     {143, 7, Numero, "emissão"},        {150, 1, Texto, "aceite"},
    {151, 6, Data6, "emissão"},         {157, 4, Texto, "instruções"},      {161, 1, Numero, "juros"},
    {162, 12, Numero, "juros"},         {174, 6, Numero, "desconto até"},   {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"},           {206, 13, Numero, "abatimento"},    {219, 2, Numero, "inscrição pagador"},
    {221, 14, Numero, "CPF/CNPJ"},      {235, 40, Texto, "nome"},           {275, 40, Texto, "endereço"},
    {315, 12, Texto, "bairro"},         {327, 8, Numero, "CEP"},            {335, 15, Texto, "cidade"},
    {350, 2, Texto, "UF"},              {352, 40, Texto, "mensagem"},       {392, 3, Zeros, "zeros"},
    {395, 6, Numero, "sequência"},
};
// Fine, guarantor and messages are all in record 1, so no companion record is listed.
const Tabela kBanestes400[] = {
    {"0", {"header", kBanestesH400, 400}}, {"1", {"registro 1", kBanestes1, 400}}, {"9", {"trailer", kT400, 400}},
};

// ---- Banestes CNAB 240: headers, segments P, Q, R, S, trailers ----
constexpr CampoPublicado kBanestesArquivo240[] = {
    {1, 8, Fixo, "banco, lote, registro", "02100000"}, {9, 9, Brancos, "brancos"}, {18, 1, Numero, "inscrição"},
    {19, 14, Numero, "CNPJ"},          {33, 20, Brancos, "convênio"},     {53, 5, Zeros, "agência"},
    {58, 1, Brancos, "DV agência"},    {59, 14, Numero, "conta e dígitos"}, {73, 30, Texto, "empresa"},
    {103, 30, Texto, "banco"},         {133, 10, Brancos, "brancos"},     {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data"},           {152, 6, Numero, "hora"},          {158, 6, Numero, "sequencial"},
    {164, 3, Fixo, "versão", "040"},   {167, 5, Zeros, "densidade"},      {172, 7, Fixo, "banco", "REMESSA"},
    {179, 62, Brancos, "brancos"},
};
// Bank, batch and record type are checked as one literal: 021, 0001 and 1 give 02100011. A fault
// in any of them is reported as a fault of the whole eight columns.
constexpr CampoPublicado kBanestesLote240[] = {
    {1, 8, Fixo, "banco, lote, registro", "02100011"}, {9, 3, Fixo, "operação e serviço", "R01"},
    {12, 2, Brancos, "brancos"},       {14, 3, Fixo, "versão", "040"},    {17, 1, Brancos, "branco"},
    {18, 1, Numero, "inscrição"},      {19, 15, Numero, "CNPJ"},          {34, 20, Brancos, "convênio"},
    {54, 5, Zeros, "agência"},         {59, 1, Brancos, "DV agência"},    {60, 13, Numero, "conta e dígito"},
    {73, 1, Brancos, "DV"},            {74, 30, Texto, "empresa"},        {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "remessa"},       {192, 8, Data8, "gravação"},       {200, 8, Zeros, "crédito"},
    {208, 33, Brancos, "brancos"},
};
// The literal 02100013 is bank 021, batch 0001 and record type 3. That covers columns 1 to 8, and
// the remaining fields reach 17 like the other segment macros.
#define MV_BANESTES_SEGMENTO(letra)                                                                 \
    {1, 8, Fixo, "banco, lote, registro", "02100013"}, {9, 5, Numero, "registro do lote"},           \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Numero, "movimento"}
// Account and digit form one 13-digit field, and agency is zeros. The our-number has ten digits
// and ten blanks. The interest code is Texto, so a letter is possible. The document code at 60
// must be blank.
constexpr CampoPublicado kBanestesP[] = {
    MV_BANESTES_SEGMENTO("P"),
    {18, 5, Zeros, "agência"},         {23, 1, Brancos, "DV agência"},    {24, 13, Numero, "conta e dígito"},
    {37, 1, Brancos, "DV"},            {38, 10, Numero, "nosso número"},  {48, 10, Brancos, "brancos"},
    {58, 1, Texto, "carteira"},        {59, 1, Fixo, "cadastramento", "1"}, {60, 1, Brancos, "documento"},
    {61, 2, Numero, "emissão e distribuição"}, {63, 15, Texto, "documento"}, {78, 8, Data8, "vencimento"},
    {86, 15, Numero, "valor"},         {101, 6, Zeros, "agência cobradora"}, {107, 2, Numero, "espécie"},
    {109, 1, Texto, "aceite"},         {110, 8, Data8, "emissão"},        {118, 1, Texto, "juros"},
    {119, 8, Numero, "data de juros"}, {127, 15, Numero, "juros"},        {142, 1, Numero, "desconto"},
    {143, 8, Numero, "data de desconto"}, {151, 15, Numero, "desconto"},  {166, 15, Numero, "IOF"},
    {181, 15, Numero, "abatimento"},   {196, 25, Texto, "uso da empresa"}, {221, 1, Numero, "protesto"},
    {222, 2, Numero, "dias de protesto"}, {224, 1, Numero, "baixa"},      {225, 3, Numero, "dias de baixa"},
    {228, 2, Fixo, "moeda", "09"},     {230, 10, Zeros, "contrato"},      {240, 1, Brancos, "branco"},
};
// Four zeros stand between blanks near the end: 213 + 6 = 219, 219 + 4 = 223, 223 + 18 = 241. A
// table copied from another bank with 28 blanks would fail on them.
constexpr CampoPublicado kBanestesQ[] = {
    MV_BANESTES_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},      {19, 15, Numero, "CNPJ/CPF"},      {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},       {114, 15, Texto, "bairro"},        {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"},        {152, 2, Texto, "UF"},             {154, 1, Numero, "inscrição do avalista"},
    {155, 15, Numero, "CNPJ/CPF do avalista"}, {170, 40, Texto, "avalista"}, {210, 3, Zeros, "correspondente"},
    {213, 6, Brancos, "brancos"},      {219, 4, Zeros, "zeros"},          {223, 18, Brancos, "brancos"},
};
// The second discount may have values, the third must be zeros. The debit area is zeros except for
// a blank at 216, and messages are allowed at 100 to 179.
constexpr CampoPublicado kBanestesR[] = {
    MV_BANESTES_SEGMENTO("R"),
    {18, 1, Numero, "desconto 2"},     {19, 8, Numero, "data do desconto 2"}, {27, 15, Numero, "valor do desconto 2"},
    {42, 24, Zeros, "desconto 3"},     {66, 1, Numero, "multa"},          {67, 8, Numero, "data da multa"},
    {75, 15, Numero, "valor da multa"}, {90, 10, Brancos, "brancos"},     {100, 80, Texto, "mensagens"},
    {180, 20, Brancos, "brancos"},     {200, 16, Zeros, "débito"},        {216, 1, Brancos, "branco"},
    {217, 15, Zeros, "débito"},        {232, 9, Brancos, "brancos"},
};
// Code 3 and 200 text columns, the shape shared by the other S tables that print with code 3.
constexpr CampoPublicado kBanestesS[] = {
    MV_BANESTES_SEGMENTO("S"),
    {18, 1, Fixo, "impressão", "3"},   {19, 200, Texto, "mensagens"},     {219, 22, Brancos, "brancos"},
};
#undef MV_BANESTES_SEGMENTO
// The wallets do not follow each other at 23-column steps here, because groups of three zeros
// stand between them: the third starts at 76, the fourth at 102 and the blanks at 128. Positions
// from the shared batch trailer would be wrong from column 73 on.
constexpr CampoPublicado kBanestesTLote240[] = {
    {1, 8, Fixo, "banco, lote, registro", "02100015"}, {9, 9, Brancos, "brancos"}, {18, 6, Numero, "registros"},
    {24, 6, Numero, "simples"},        {30, 17, Numero, "valor simples"}, {47, 26, Zeros, "vinculada"},
    {73, 3, Zeros, "zeros"},           {76, 6, Numero, "caucionada"},     {82, 17, Numero, "valor caucionada"},
    {99, 3, Zeros, "zeros"},           {102, 6, Numero, "descontada"},    {108, 17, Numero, "valor descontada"},
    {125, 3, Zeros, "zeros"},          {128, 113, Brancos, "brancos"},
};
// The literal 02199999 is bank 021, batch 9999 and type 9. The number of batches is just digits,
// not the literal 000001 found in most file trailers.
constexpr CampoPublicado kBanestesTArquivo240[] = {
    {1, 8, Fixo, "banco, lote, registro", "02199999"}, {9, 9, Brancos, "brancos"}, {18, 6, Numero, "lotes"},
    {24, 6, Numero, "registros"},      {30, 6, Zeros, "contas"},          {36, 205, Brancos, "brancos"},
};
// Both S and R may carry messages. Keys are still formed from columns 8 and 14, although the
// tables check the first eight columns as one literal.
const Tabela kBanestes240[] = {
    {"0", {"header do arquivo", kBanestesArquivo240, 240}}, {"1", {"header do lote", kBanestesLote240, 240}},
    {"3P", {"segmento P", kBanestesP, 240}},                 {"3Q", {"segmento Q", kBanestesQ, 240}},
    {"3R", {"segmento R", kBanestesR, 240}},                 {"3S", {"segmento S", kBanestesS, 240}},
    {"5", {"trailer do lote", kBanestesTLote240, 240}},      {"9", {"trailer do arquivo", kBanestesTArquivo240, 240}},
};

// ---- Banco Daycoval CNAB 400: header, detail, message, NF-e, trailer ----
constexpr CampoPublicado kDaycovalH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código da empresa"},           {47, 30, Texto, "empresa"},
    {77, 3, Fixo, "banco", "707"},                  {80, 15, Fixo, "nome", "BANCO DAYCOVAL "},
    {95, 6, Data6, "data"},                         {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Instructions and interest must be zeros, 17 columns from 157, and IOF and rebate too, 26 from
// 193. Only a discount can carry an amount besides the title's value. The bank's own our-number at
// 71 is Texto, so it may be blank when not yet known.
constexpr CampoPublicado kDaycoval1[] = {
    {1, 1, Fixo, "tipo", "1"},          {2, 2, Numero, "inscrição"},        {4, 14, Numero, "CNPJ"},
    {18, 20, Texto, "código da empresa"}, {38, 25, Texto, "uso da empresa"}, {63, 8, Numero, "nosso número"},
    {71, 13, Texto, "nosso número no banco"}, {84, 24, Brancos, "brancos"}, {108, 1, Numero, "variante"},
    {109, 2, Numero, "ocorrência"},     {111, 10, Texto, "documento"},      {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},         {140, 3, Fixo, "banco", "707"},     {143, 5, Zeros, "agência cobradora"},
    {148, 2, Texto, "espécie"},         {150, 1, Fixo, "aceite", "N"},      {151, 6, Data6, "emissão"},
    {157, 17, Zeros, "instruções e juros"}, {174, 6, Numero, "desconto até"}, {180, 13, Numero, "desconto"},
    {193, 26, Zeros, "IOF e abatimento"}, {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CPF/CNPJ"},
    {235, 30, Texto, "nome"},           {265, 10, Brancos, "brancos"},      {275, 40, Texto, "endereço"},
    {315, 12, Texto, "bairro"},         {327, 8, Numero, "CEP"},            {335, 15, Texto, "cidade"},
    {350, 2, Texto, "UF"},              {352, 30, Texto, "avalista"},       {382, 10, Brancos, "brancos"},
    {392, 3, Zeros, "zeros"},           {395, 6, Numero, "sequência"},
};
// 276 columns are four messages of 69; kABC20 has five in the same place. Blanks start at 279, so
// a fifth message would fail.
constexpr CampoPublicado kDaycoval20[] = {
    {1, 2, Fixo, "tipo", "20"}, {3, 276, Texto, "mensagens"}, {279, 116, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// A single invoice of 80 columns, 2 to 81, where kABC4 has three. Its date is Data8, so the record
// cannot be sent with an empty invoice.
constexpr CampoPublicado kDaycoval4[] = {
    {1, 1, Fixo, "tipo", "4"},       {2, 15, Texto, "NF-e"},      {17, 13, Numero, "valor"},
    {30, 8, Data8, "emissão"},       {38, 44, Numero, "chave"},   {82, 313, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// Keys 20 and 4 are companion records of the title. With 20 found first by its two characters, no
// conflict with other rows arises.
const Tabela kDaycoval400[] = {
    {"0", {"header", kDaycovalH400, 400}},    {"1", {"registro 1", kDaycoval1, 400}},
    {"20", {"registro 20", kDaycoval20, 400}}, {"4", {"registro 4", kDaycoval4, 400}},
    {"9", {"trailer", kT400, 400}},
};

// ---- Banrisul CNAB 400: header, detail, trailer ----
constexpr CampoPublicado kBanrisulH400[] = {
    {1, 9, Fixo, "identificação", "01REMESSA"}, {10, 17, Brancos, "brancos"},
    {27, 13, Numero, "agência e código"},        {40, 7, Brancos, "brancos"},
    {47, 30, Texto, "empresa"},                  {77, 11, Fixo, "banco", "041BANRISUL"},
    {88, 7, Brancos, "brancos"},                 {95, 6, Data6, "data"},
    {101, 294, Brancos, "brancos"},              {395, 6, Fixo, "sequência", "000001"},
};
// A run of amounts, 162 to 218, is Texto and not examined, and the same holds for the instruction
// block at 157, so a fault in them would go unnoticed by this table. Agency and code at 18,
// our-number, value, dates and tax number are checked. The column for a guarantor is blank.
constexpr CampoPublicado kBanrisul1[] = {
    {1, 1, Fixo, "tipo", "1"},          {2, 16, Brancos, "brancos"},        {18, 13, Numero, "agência e código"},
    {31, 7, Brancos, "brancos"},        {38, 25, Texto, "uso da empresa"},  {63, 10, Numero, "nosso número"},
    {73, 32, Texto, "mensagem"},        {105, 3, Brancos, "brancos"},       {108, 1, Texto, "carteira"},
    {109, 2, Numero, "ocorrência"},     {111, 10, Texto, "documento"},      {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},         {140, 3, Fixo, "banco", "041"},     {143, 5, Brancos, "brancos"},
    {148, 2, Numero, "tipo de documento"}, {150, 1, Texto, "aceite"},       {151, 6, Data6, "emissão"},
    {157, 5, Texto, "instruções e juros"}, {162, 57, Texto, "valores"},     {219, 2, Numero, "inscrição pagador"},
    {221, 14, Numero, "CPF/CNPJ"},      {235, 35, Texto, "nome"},           {270, 5, Brancos, "brancos"},
    {275, 40, Texto, "endereço"},       {315, 7, Brancos, "brancos"},       {322, 3, Texto, "multa"},
    {325, 2, Numero, "dias de juros"},  {327, 8, Numero, "CEP"},            {335, 15, Texto, "cidade"},
    {350, 2, Texto, "UF"},              {352, 18, Brancos, "brancos"},      {370, 2, Texto, "dias"},
    {372, 23, Brancos, "brancos"},      {395, 6, Numero, "sequência"},
};
// The total sits at 28 after 26 blanks; no number of titles is given. 28 + 13 = 41 and 41 + 354 =
// 395.
constexpr CampoPublicado kBanrisulT400[] = {
    {1, 1, Fixo, "tipo", "9"},  {2, 26, Brancos, "brancos"}, {28, 13, Numero, "valor total"},
    {41, 354, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
// The trailer is its own because of the total at 28. Bank 041 is checked in header and detail.
const Tabela kBanrisul400[] = {
    {"0", {"header", kBanrisulH400, 400}}, {"1", {"registro 1", kBanrisul1, 400}}, {"9", {"trailer", kBanrisulT400, 400}},
};

// ---- Banrisul CNAB 240: headers, segments P, Q, R, Y-04, trailers ----
#define MV_BANRISUL_SEGMENTO(letra)                                                                 \
    {1, 8, Fixo, "banco, lote, registro", "04100013"}, {9, 5, Numero, "registro do lote"},           \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Numero, "movimento"}
// Date and time are one 14-digit field, 8 + 6, so the date is not tested for validity in this
// header, only in the batch header at 192. The layout version is any three digits.
constexpr CampoPublicado kBanrisulArquivo240[] = {
    {1, 8, Fixo, "banco, lote, registro", "04100000"}, {9, 9, Brancos, "brancos"}, {18, 1, Numero, "inscrição"},
    {19, 14, Numero, "CNPJ"},          {33, 13, Numero, "convênio"},      {46, 7, Brancos, "brancos"},
    {53, 5, Numero, "agência"},        {58, 1, Texto, "DV agência"},      {59, 13, Numero, "conta e dígito"},
    {72, 1, Brancos, "DV"},            {73, 30, Texto, "empresa"},        {103, 30, Texto, "banco"},
    {133, 10, Brancos, "brancos"},     {143, 1, Fixo, "remessa", "1"},    {144, 14, Numero, "data e hora"},
    {158, 6, Numero, "sequencial"},    {164, 3, Numero, "versão"},        {167, 5, Zeros, "densidade"},
    {172, 69, Brancos, "brancos"},
};
// Columns 12 and 13 and the credit date are Texto because either blanks or zeros may be there. The
// version is Numero as in the file header.
constexpr CampoPublicado kBanrisulLote240[] = {
    {1, 8, Fixo, "banco, lote, registro", "04100011"}, {9, 3, Fixo, "operação e serviço", "R01"},
    {12, 2, Texto, "brancos ou zeros"}, {14, 3, Numero, "versão"},        {17, 1, Brancos, "branco"},
    {18, 1, Numero, "inscrição"},      {19, 15, Numero, "CNPJ"},          {34, 13, Texto, "convênio"},
    {47, 7, Brancos, "brancos"},       {54, 5, Numero, "agência"},        {59, 1, Texto, "DV agência"},
    {60, 13, Numero, "conta e dígito"}, {73, 1, Brancos, "DV"},           {74, 30, Texto, "empresa"},
    {104, 80, Brancos, "mensagens"},   {184, 8, Numero, "remessa"},       {192, 8, Data8, "gravação"},
    {200, 8, Texto, "crédito"},        {208, 33, Brancos, "brancos"},
};
// Several groups are merged: five code digits at 58, 24 digits of interest at 118 (code 1, date 8,
// amount 15) and three of protest at 221. The issue date is only Numero, while the due date must
// be real.
constexpr CampoPublicado kBanrisulP[] = {
    MV_BANRISUL_SEGMENTO("P"),
    {18, 5, Numero, "agência"},        {23, 1, Texto, "DV agência"},      {24, 13, Numero, "conta e dígito"},
    {37, 1, Brancos, "DV"},            {38, 10, Numero, "nosso número"},  {48, 10, Brancos, "brancos"},
    {58, 5, Numero, "carteira, cadastro, documento, emissão, distribuição"}, {63, 15, Texto, "documento"},
    {78, 8, Data8, "vencimento"},      {86, 15, Numero, "valor"},         {101, 6, Zeros, "agência cobradora"},
    {107, 2, Numero, "espécie"},       {109, 1, Texto, "aceite"},         {110, 8, Numero, "emissão"},
    {118, 24, Numero, "juros"},        {142, 1, Numero, "desconto"},      {143, 8, Numero, "data de desconto"},
    {151, 15, Numero, "desconto"},     {166, 15, Numero, "IOF"},          {181, 15, Numero, "abatimento"},
    {196, 25, Texto, "uso da empresa"}, {221, 3, Numero, "protesto"},     {224, 4, Texto, "baixa"},
    {228, 2, Fixo, "moeda", "09"},     {230, 10, Numero, "contrato"},     {240, 1, Texto, "uso livre"},
};
// Guarantor type and number are zeros and the name blanks; the rest matches kAilosQ from column 18
// on.
constexpr CampoPublicado kBanrisulQ[] = {
    MV_BANRISUL_SEGMENTO("Q"),
    {18, 1, Numero, "inscrição"},      {19, 15, Numero, "CNPJ/CPF"},      {34, 40, Texto, "nome"},
    {74, 40, Texto, "endereço"},       {114, 15, Texto, "bairro"},        {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"},        {152, 2, Texto, "UF"},             {154, 16, Zeros, "avalista"},
    {170, 40, Brancos, "avalista"},    {210, 3, Zeros, "correspondente"}, {213, 28, Brancos, "brancos"},
};
// No messages: 90 columns after the fine are blank, followed by 27 zeros from 180 and one more at
// 207.
constexpr CampoPublicado kBanrisulR[] = {
    MV_BANRISUL_SEGMENTO("R"),
    {18, 48, Zeros, "descontos 2 e 3"}, {66, 1, Numero, "multa"},        {67, 8, Numero, "data da multa"},
    {75, 15, Numero, "valor da multa"}, {90, 90, Brancos, "brancos"},    {180, 27, Zeros, "débito"},
    {207, 1, Zeros, "zero"},            {208, 33, Brancos, "brancos"},
};
// Subtype 04 with key type pinned to 5 and no key or txid: 82 to 240 must be blank. The two other
// Y-PIX tables, by contrast, accept a key at 82.
constexpr CampoPublicado kBanrisulY[] = {
    MV_BANRISUL_SEGMENTO("Y"),
    {18, 2, Fixo, "registro opcional", "04"}, {20, 61, Brancos, "brancos"}, {81, 1, Fixo, "tipo de chave", "5"},
    {82, 159, Brancos, "brancos"},
};
#undef MV_BANRISUL_SEGMENTO
// Zeros go on to column 123, 77 of them, eight more than in kTLote240, which has blanks from 116.
// That difference alone prevents sharing.
constexpr CampoPublicado kBanrisulTLote240[] = {
    {1, 8, Fixo, "banco, lote, registro", "04100015"}, {9, 9, Brancos, "brancos"}, {18, 6, Numero, "registros"},
    {24, 6, Numero, "títulos"},        {30, 17, Numero, "valor"},         {47, 77, Zeros, "zeros"},
    {124, 117, Brancos, "brancos"},
};
// 04199999 is bank 041, batch 9999 and record 9. The batch count is any number of six digits.
constexpr CampoPublicado kBanrisulTArquivo240[] = {
    {1, 8, Fixo, "banco, lote, registro", "04199999"}, {9, 9, Brancos, "brancos"}, {18, 6, Numero, "lotes"},
    {24, 6, Numero, "registros"},      {30, 6, Zeros, "contas"},          {36, 205, Brancos, "brancos"},
};
// Y is included for hybrid titles with PIX. The test finds it as 3Y, and kBanrisulY then insists
// on subtype 04.
const Tabela kBanrisul240[] = {
    {"0", {"header do arquivo", kBanrisulArquivo240, 240}}, {"1", {"header do lote", kBanrisulLote240, 240}},
    {"3P", {"segmento P", kBanrisulP, 240}},                 {"3Q", {"segmento Q", kBanrisulQ, 240}},
    {"3R", {"segmento R", kBanrisulR, 240}},                 {"3Y", {"segmento Y-04", kBanrisulY, 240}},
    {"5", {"trailer do lote", kBanrisulTLote240, 240}},      {"9", {"trailer do arquivo", kBanrisulTArquivo240, 240}},
};

// Decides the numeric kinds for Conferir. Plain character comparison keeps it independent of the
// locale and of signed char values, so an accented byte is simply not a digit.
bool Digitos(std::string_view s) {
    // The first character outside 0 to 9 ends the search, so a blank, a comma or a minus sign
    // makes a numeric field fail: 000123 passes, but 123 padded with blanks does not.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // An empty slice is not a number. Without this an empty view would pass, since the loop has
    // nothing to reject.
    return !s.empty();
}

// The faults of one line against its table, one text per field.
std::vector<std::string> Conferir(const Registro& r, std::string_view linha) {
    // Faults are collected, not raised, so that the caller can add file and line to each and one
    // bad line reports all its fields together.
    std::vector<std::string> erros;
    // Fields are checked independently in table order. A value of wrong width therefore tends to
    // produce several messages, the first of them nearest the cause.
    for (const CampoPublicado& c : r.campos) {
        // Published columns count from 1 and string positions from 0. Column 395 with width 6
        // becomes i = 394, n = 6, that is characters 394 to 399.
        const std::size_t i = static_cast<std::size_t>(c.inicio - 1), n = static_cast<std::size_t>(c.tamanho);
        // An optional field is skipped only when the line ends before it starts. For the key at
        // 401, i is 400: a 400-character line is skipped because 400 <= 400, while a line of 420
        // goes on and fails the next test.
        if (c.opcional && linha.size() <= i) continue;
        // The line must contain the whole field. This also protects the substr below, which would
        // throw if the start lay beyond the end and silently shorten the slice if only the end
        // did.
        if (linha.size() < i + n) {
            // The message names the field without a value, as there is no complete slice to show.
            // On a short line this repeats for each later compulsory field.
            erros.push_back(std::string(c.nome) + ": line ends first");
            // Going on rather than returning keeps the remaining fields and the length check in
            // play.
            continue;
        }
        // A view into the caller's line, with no copy; it is used only within this turn of the
        // loop.
        const std::string_view v = linha.substr(i, n);
        // Starts as accepted, so a kind without a rule in the switch passes with whatever text it
        // holds.
        bool ok = true;
        // Each case replaces the verdict by one rule about the slice. Values are not compared
        // across fields or with the titles the golden was made from.
        switch (c.tipo) {
            // The whole width has to match, padding included: COBRANCA needs its seven blanks to
            // fill 15 columns. A literal whose length differs from the field's width can never
            // match, so both must be changed together.
            case Fixo: ok = v == c.fixo; break;
            // Only the space character counts as blank; a tab or a zero in the field is a fault.
            case Brancos: ok = v.find_first_not_of(' ') == std::string_view::npos; break;
            // Passes when no character other than 0 is found. Blanks fail, which separates this
            // kind from Brancos for unused fields.
            case Zeros: ok = v.find_first_not_of('0') == std::string_view::npos; break;
            // Shares the rule of the next case: an amount is digits with no decimal separator, so
            // both kinds mean the same to this check.
            case Numero:
            // Zeros pass, which is why optional dates and amounts are listed as Numero in the
            // tables.
            case Valor: ok = Digitos(v); break;
            // Six columns, day, month and two-digit year. A result of 0 is taken as no date, so
            // the field fails.
            case Data6: ok = ReadDate(v, DateForm::ddmmyy) != 0; break;
            // Same test with a four-digit year over eight columns.
            case Data8: ok = ReadDate(v, DateForm::ddmmyyyy) != 0; break;
            // Texto and TextoDireita end here: any content is accepted, blanks included. Such a
            // field still matters, as it must fit in the line and keeps its neighbours in place.
            default: break;
        }
        // The text shows name, first and last column, and the slice in quotes so that blanks are
        // visible. The last column is start + width - 1: for 395 and 6 it reads 395-400.
        if (!ok) erros.push_back(std::string(c.nome) + " (" + std::to_string(c.inicio) + "-" +
                                 std::to_string(c.inicio + c.tamanho - 1) + "): \"" + std::string(v) + "\"");
    }
    // The table must have at least one field, since back() on an empty sequence is undefined, and
    // its fields must be in column order, since the last one is taken as the end of the record.
    const CampoPublicado& ultimo = r.campos.back();
    // With an optional tail the compulsory part ends at the record's base length; otherwise at the
    // last field. For kBradesco1 that is 400 although the last field ends at 444; for kT400 it is
    // 395 + 6 - 1 = 400.
    const std::size_t fim = static_cast<std::size_t>(ultimo.opcional ? r.comprimento : ultimo.inicio + ultimo.tamanho - 1);
    // Exactly two lengths are acceptable: the compulsory end or the extended one. A 710 record cut
    // at 500 gets this message as well as one for the field it cuts, and extra characters behind a
    // complete record are caught here alone, since no field covers them.
    if (linha.size() != fim && linha.size() != static_cast<std::size_t>(r.extendido))
        erros.push_back("length " + std::to_string(linha.size()));
    // An empty result means that the line agrees with its table in each field and in length.
    return erros;
}

// ---- Banco Pine CNAB 400 (also for titles collected through Bradesco) ----
constexpr CampoPublicado kPineH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código da empresa"},           {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "643"},                  {80, 15, Fixo, "nome do banco", "BANCO PINE     "},
    {95, 6, Data6, "data de gravação"},             {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Bank code at 140 is Numero because two goldens use the list, one of them for titles collected
// through another bank. For the same reason the our-number is 27 columns of free text, which
// leaves room for both forms. The 40 columns at 352 hold a message or a guarantor.
constexpr CampoPublicado kPine1[] = {
    {1, 1, Fixo, "tipo", "1"},               {2, 2, Numero, "tipo de inscrição"},    {4, 14, Numero, "inscrição"},
    {18, 20, Texto, "código da empresa"},    {38, 25, Texto, "uso da empresa"},      {63, 27, Texto, "nosso número"},
    {90, 1, Numero, "tipo de multa"},        {91, 13, Numero, "multa"},              {104, 2, Numero, "dias de multa"},
    {106, 2, Brancos, "brancos"},            {108, 1, Texto, "emissão"},             {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "seu número"},          {121, 6, Data6, "vencimento"},          {127, 13, Numero, "valor"},
    {140, 3, Numero, "banco"},               {143, 5, Zeros, "agência cobradora"},   {148, 2, Numero, "espécie"},
    {150, 1, Texto, "aceite"},               {151, 6, Data6, "emissão"},             {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},         {161, 13, Numero, "juros"},             {174, 6, Numero, "desconto até"},
    {180, 13, Numero, "desconto"},           {193, 13, Numero, "IOF"},               {206, 13, Numero, "abatimento"},
    {219, 2, Numero, "inscrição pagador"},   {221, 14, Numero, "CPF/CNPJ"},          {235, 30, Texto, "nome"},
    {265, 10, Brancos, "brancos"},           {275, 40, Texto, "endereço"},           {315, 12, Texto, "bairro"},
    {327, 8, Numero, "CEP"},                 {335, 15, Texto, "cidade"},             {350, 2, Texto, "UF"},
    {352, 40, Texto, "mensagem ou avalista"}, {392, 2, Numero, "dias de protesto"},  {394, 1, Fixo, "moeda", "0"},
    {395, 6, Numero, "sequência"},
};
// Same columns as kABC20: 345 of text, five times 69, under the key 20.
constexpr CampoPublicado kPine2[] = {
    {1, 2, Fixo, "tipo", "20"}, {3, 345, Texto, "mensagens"}, {348, 47, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// Three invoices of 80 columns at 2, 82 and 162, written out in full here; kABC4 produces the same
// positions with a macro. Amount, date and key of an unused invoice must be zeros.
constexpr CampoPublicado kPine4[] = {
    {1, 1, Fixo, "tipo", "4"},
    {2, 15, Texto, "NF-e 1"},   {17, 13, Numero, "valor 1"},  {30, 8, Numero, "emissão 1"},  {38, 44, Numero, "chave 1"},
    {82, 15, Texto, "NF-e 2"},  {97, 13, Numero, "valor 2"},  {110, 8, Numero, "emissão 2"}, {118, 44, Numero, "chave 2"},
    {162, 15, Texto, "NF-e 3"}, {177, 13, Numero, "valor 3"}, {190, 8, Numero, "emissão 3"}, {198, 44, Numero, "chave 3"},
    {242, 153, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
// Guarantor's number and address at 122 to 214, blanks in front of and behind them. No name is
// included, since 2 to 121 must be blank.
constexpr CampoPublicado kPine5[] = {
    {1, 1, Fixo, "tipo", "5"},        {2, 120, Brancos, "brancos"},   {122, 2, Numero, "tipo de inscrição"},
    {124, 14, Numero, "inscrição"},   {138, 40, Texto, "endereço"},   {178, 12, Texto, "bairro"},
    {190, 8, Numero, "CEP"},          {198, 15, Texto, "cidade"},     {213, 2, Texto, "UF"},
    {215, 180, Brancos, "brancos"},   {395, 6, Numero, "sequência"},
};
// The name says type 2 while the key is 20, because a line of that type begins with both
// characters and no row exists for a plain 2.
const Tabela kPine400[] = {
    {"0", {"header", kPineH400, 400}}, {"1", {"tipo 1", kPine1, 400}}, {"20", {"tipo 2", kPine2, 400}},
    {"4", {"tipo 4", kPine4, 400}},    {"5", {"tipo 5", kPine5, 400}}, {"9", {"trailer", kT400, 400}},
};

// ---- Banco Alfa CNAB 400: records 1 and 2 on the common header and trailer ----
constexpr CampoPublicado kAlfa1[] = {
    {1, 1, Fixo, "tipo", "1"},              {2, 19, Brancos, "brancos"},           {21, 1, Fixo, "zero", "0"},
    {22, 3, Numero, "carteira"},            {25, 5, Numero, "agência"},            {30, 7, Numero, "conta"},
    {37, 1, Numero, "dígito"},              {38, 25, Texto, "uso da empresa"},     {63, 3, Fixo, "banco", "025"},
    {66, 5, Zeros, "zeros"},                {71, 11, Numero, "nosso número"},      {82, 1, Numero, "dígito"},
    {83, 10, Numero, "desconto por dia"},   {93, 1, Numero, "emissão"},            {94, 1, Brancos, "branco"},
    {95, 10, Texto, "operação"},            {105, 4, Brancos, "brancos"},          {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "documento"},          {121, 6, Data6, "vencimento"},         {127, 13, Numero, "valor"},
    {140, 8, Zeros, "banco e agência"},     {148, 2, Numero, "espécie"},           {150, 1, Texto, "aceite"},
    {151, 6, Data6, "emissão"},             {157, 4, Numero, "instruções"},        {161, 13, Numero, "juros"},
    {174, 6, Numero, "desconto até"},       {180, 13, Numero, "desconto"},         {193, 13, Numero, "IOF"},
    {206, 13, Numero, "abatimento"},        {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CPF/CNPJ"},
    {235, 40, Texto, "nome"},               {275, 40, Texto, "endereço"},          {315, 12, Brancos, "brancos"},
    {327, 8, Numero, "CEP"},                {335, 15, Numero, "avalista CPF/CNPJ"}, {350, 2, Brancos, "brancos"},
    {352, 43, Texto, "avalista"},           {395, 6, Numero, "sequência"},
};
// Ends with the same 28 columns of title data as kBradesco2 from 367, but with numeric check
// digits and with blanks in place of the extra discounts.
constexpr CampoPublicado kAlfa2[] = {
    {1, 1, Fixo, "tipo", "2"},          {2, 320, Texto, "mensagens"},   {322, 45, Brancos, "brancos"},
    {367, 3, Numero, "carteira"},       {370, 5, Numero, "agência"},    {375, 7, Numero, "conta"},
    {382, 1, Numero, "dígito"},         {383, 11, Numero, "nosso número"}, {394, 1, Numero, "dígito"},
    {395, 6, Numero, "sequência"},
};
// Header and trailer are the shared ones; the header leaves the code open, so 025 is verified by
// the test at 77 and by kAlfa1 at 63.
const Tabela kAlfa400[] = {
    {"0", {"header", kH400, 400}}, {"1", {"tipo 1", kAlfa1, 400}}, {"2", {"tipo 2", kAlfa2, 400}},
    {"9", {"trailer", kT400, 400}},
};

// ---- C6 Bank CNAB 400: header, the 710-character type 1, type 2 ----
constexpr CampoPublicado kC6H400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 8, Fixo, "serviço", "COBRANCA"},
    {20, 7, Brancos, "brancos"},                    {27, 12, Numero, "código da empresa"},
    {39, 8, Brancos, "brancos"},                    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "336"},                  {80, 15, Brancos, "brancos"},
    {95, 6, Data6, "data de gravação"},             {101, 8, Brancos, "brancos"},
    {109, 12, Numero, "conta"},                     {121, 266, Brancos, "brancos"},
    {387, 8, Numero, "número da remessa"},          {395, 6, Fixo, "sequência", "000001"},
};
// Type and registration take three columns as 10 plus one digit, unlike the usual 1 plus two
// digits, so the lookup tries 10 in vain and lands on key 1. Fields from 401 are optional and
// chain up to 709 + 2 = 711, which gives the length 710. A line either stops at 400 or has to fill
// the whole tail.
constexpr CampoPublicado kC61[] = {
    {1, 2, Fixo, "tipo", "10"},              {3, 1, Numero, "tipo de inscrição"},   {4, 14, Numero, "inscrição"},
    {18, 12, Numero, "conta"},               {30, 8, Brancos, "brancos"},           {38, 25, Texto, "uso da empresa"},
    {63, 1, Fixo, "zero", "0"},              {64, 10, Numero, "nosso número"},      {74, 1, Texto, "dígito"},
    {75, 8, Brancos, "brancos"},             {83, 3, Numero, "banco"},              {86, 21, Brancos, "brancos"},
    {107, 2, Numero, "carteira"},            {109, 2, Numero, "ocorrência"},        {111, 10, Texto, "documento"},
    {121, 6, Data6, "vencimento"},           {127, 13, Numero, "valor"},            {140, 8, Brancos, "brancos"},
    {148, 2, Numero, "espécie"},             {150, 1, Fixo, "aceite", "N"},         {151, 6, Data6, "emissão"},
    {157, 4, Numero, "instruções"},          {161, 13, Numero, "juros ao dia"},     {174, 6, Texto, "desconto até"},
    {180, 13, Numero, "desconto"},           {193, 6, Numero, "data da multa"},     {199, 7, Brancos, "brancos"},
    {206, 13, Numero, "abatimento"},         {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CPF/CNPJ"},
    {235, 40, Texto, "nome"},                {275, 40, Texto, "endereço"},          {315, 12, Texto, "bairro"},
    {327, 8, Numero, "CEP"},                 {335, 15, Texto, "cidade"},            {350, 2, Texto, "UF"},
    {352, 30, Texto, "mensagem"},            {382, 1, Numero, "código da multa"},   {383, 2, Numero, "multa"},
    {385, 1, Brancos, "branco"},             {386, 6, Numero, "data de mora"},      {392, 2, Numero, "dias de protesto"},
    {394, 1, Brancos, "branco"},             {395, 6, Numero, "sequência"},
    {401, 2, Numero, "tipo de inscrição do beneficiário", nullptr, true},
    {403, 14, Numero, "inscrição do beneficiário", nullptr, true},
    {417, 40, Texto, "nome do beneficiário", nullptr, true},
    {457, 40, Texto, "endereço do beneficiário", nullptr, true},
    {497, 15, Texto, "cidade do beneficiário", nullptr, true},
    {512, 2, Texto, "UF do beneficiário", nullptr, true},
    {514, 8, Texto, "CEP do beneficiário", nullptr, true},
    {522, 120, Texto, "e-mail", nullptr, true},
    {642, 6, Texto, "data do desconto 2", nullptr, true},
    {648, 13, Texto, "valor do desconto 2", nullptr, true},
    {661, 6, Texto, "data do desconto 3", nullptr, true},
    {667, 13, Texto, "valor do desconto 3", nullptr, true},
    {680, 1, Numero, "tipo de pagamento", nullptr, true},
    {681, 1, Texto, "valor ou percentual", nullptr, true},
    {682, 13, Texto, "mínimo", nullptr, true},
    {695, 13, Texto, "máximo", nullptr, true},
    {708, 1, Brancos, "branco", nullptr, true},
    {709, 2, Texto, "pagamentos parciais", nullptr, true},
};
// The last 29 columns before the sequence repeat document, due date and value of the title: 366 +
// 10 = 376, 376 + 6 = 382, 382 + 13 = 395. The due date must be real. kPefisa400 uses this table
// too.
constexpr CampoPublicado kC62[] = {
    {1, 1, Fixo, "tipo", "2"},           {2, 320, Texto, "mensagens"},      {322, 44, Brancos, "brancos"},
    {366, 10, Texto, "documento"},       {376, 6, Data6, "vencimento"},     {382, 13, Numero, "valor"},
    {395, 6, Numero, "sequência"},
};
// Type 1 may end at 400 or 710; the other rows know one length only. The extended length must stay
// equal to the end of kC61's last optional field.
const Tabela kC6400[] = {
    {"0", {"header", kC6H400, 400}}, {"1", {"tipo 1", kC61, 400, 710}}, {"2", {"tipo 2", kC62, 400}},
    {"9", {"trailer", kT400, 400}},
};

// ---- Banco Rendimento CNAB 400: header, type 1 (7-digit sequence), type 20 ----
constexpr CampoPublicado kRendimentoH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 14, Numero, "código da empresa"},          {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},             {77, 3, Fixo, "banco", "633"},
    {80, 15, Fixo, "nome do banco", "RENDIMENTO     "}, {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos"},                 {395, 6, Fixo, "sequência", "000001"},
};
// The sequence has seven digits and starts at 394, so there is no currency column before it. The
// document is nine columns and a compulsory blank. The our-number area must be zeros, which means
// that this layout does not send one.
constexpr CampoPublicado kRendimento1[] = {
    {1, 1, Fixo, "tipo", "1"},              {2, 2, Numero, "tipo de inscrição"},   {4, 14, Numero, "inscrição"},
    {18, 14, Numero, "código da empresa"},  {32, 31, Brancos, "brancos"},          {63, 11, Zeros, "zeros"},
    {74, 16, Brancos, "brancos"},           {90, 1, Numero, "código da multa"},    {91, 13, Numero, "multa"},
    {104, 2, Fixo, "dias de multa", "01"},  {106, 2, Brancos, "brancos"},          {108, 1, Numero, "carteira"},
    {109, 2, Numero, "ocorrência"},         {111, 9, Texto, "documento"},          {120, 1, Brancos, "branco"},
    {121, 6, Data6, "vencimento"},          {127, 13, Numero, "valor"},            {140, 3, Fixo, "banco", "633"},
    {143, 5, Zeros, "agência"},             {148, 2, Texto, "espécie"},            {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "emissão"},             {157, 4, Zeros, "instruções"},         {161, 13, Numero, "juros"},
    {174, 6, Numero, "desconto até"},       {180, 13, Numero, "desconto"},         {193, 13, Numero, "IOF"},
    {206, 13, Numero, "abatimento"},        {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CPF/CNPJ"},
    {235, 40, Texto, "nome"},               {275, 40, Texto, "endereço"},          {315, 12, Texto, "bairro"},
    {327, 8, Numero, "CEP"},                {335, 15, Texto, "cidade"},            {350, 2, Texto, "UF"},
    {352, 30, Texto, "avalista"},           {382, 10, Brancos, "brancos"},         {392, 2, Numero, "dias de protesto"},
    {394, 7, Numero, "sequência"},
};
// Four messages of 80 as one text from column 3, two columns later than in the type 2 records that
// start theirs at 2: 3 + 320 = 323.
constexpr CampoPublicado kRendimento20[] = {
    {1, 2, Fixo, "tipo", "20"}, {3, 320, Texto, "mensagens"}, {323, 72, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// Header and trailer keep the six-digit sequence at 395; type 1 alone uses seven digits.
const Tabela kRendimento400[] = {
    {"0", {"header", kRendimentoH400, 400}}, {"1", {"tipo 1", kRendimento1, 400}},
    {"20", {"tipo 20", kRendimento20, 400}}, {"9", {"trailer", kT400, 400}},
};

// ---- Banco Inter CNAB 400: header, type 1, type 3, trailer with the count ----
constexpr CampoPublicado kInterH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Brancos, "brancos"},                   {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "077"},                  {80, 15, Fixo, "nome do banco", "INTER          "},
    {95, 6, Data6, "data de gravação"},             {101, 10, Brancos, "brancos"},
    {111, 7, Numero, "número da remessa"},          {118, 277, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The payer's block starts at 221, two columns later than in most CNAB 400 tables, because amounts
// are accompanied by codes, rates and dates of their own: interest fills 160 to 183 and the
// discount 184 to 207. Occurrence is pinned to 01 and no issue date is sent, 151 to 159 being
// blank.
constexpr CampoPublicado kInter1[] = {
    {1, 1, Fixo, "tipo", "1"},               {2, 19, Brancos, "brancos"},          {21, 3, Numero, "carteira"},
    {24, 4, Fixo, "agência", "0001"},        {28, 10, Numero, "conta"},            {38, 25, Texto, "uso da empresa"},
    {63, 3, Brancos, "brancos"},             {66, 1, Numero, "código da multa"},   {67, 13, Numero, "valor da multa"},
    {80, 4, Numero, "percentual de multa"},  {84, 6, Numero, "data da multa"},     {90, 11, Numero, "nosso número"},
    {101, 8, Brancos, "brancos"},            {109, 2, Fixo, "ocorrência", "01"},   {111, 10, Texto, "documento"},
    {121, 6, Data6, "vencimento"},           {127, 13, Numero, "valor"},           {140, 2, Numero, "dias após"},
    {142, 6, Brancos, "brancos"},            {148, 2, Texto, "espécie"},           {150, 1, Fixo, "aceite", "N"},
    {151, 9, Brancos, "brancos"},            {160, 1, Numero, "código de juros"},  {161, 13, Numero, "juros"},
    {174, 4, Numero, "taxa de juros"},       {178, 6, Numero, "data de juros"},    {184, 1, Numero, "código de desconto"},
    {185, 13, Numero, "desconto"},           {198, 4, Zeros, "taxa de desconto"},  {202, 6, Numero, "data do desconto"},
    {208, 13, Numero, "abatimento"},         {221, 2, Numero, "inscrição pagador"}, {223, 14, Numero, "CPF/CNPJ"},
    {237, 40, Texto, "nome"},                {277, 40, Texto, "endereço"},         {317, 8, Numero, "CEP"},
    {325, 70, Texto, "mensagem"},            {395, 6, Numero, "sequência"},
};
// Nearly everything is Texto, so the record may carry an e-mail without a guarantor and the other
// way round. What remains checked are the blank stretches at 52 and 283 and the sequence.
constexpr CampoPublicado kInter3[] = {
    {1, 1, Fixo, "tipo", "3"},            {2, 50, Texto, "e-mail"},            {52, 10, Brancos, "brancos"},
    {62, 2, Texto, "tipo do avalista"},   {64, 14, Texto, "inscrição"},        {78, 60, Texto, "nome"},
    {138, 60, Texto, "endereço"},         {198, 45, Texto, "bairro"},          {243, 8, Texto, "CEP"},
    {251, 30, Texto, "cidade"},           {281, 2, Texto, "UF"},               {283, 112, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// The count at 2 only needs six digits; it is not compared with the lines read. The blanks from 8
// to 394 rule out a total.
constexpr CampoPublicado kInterT400[] = {
    {1, 1, Fixo, "tipo", "9"}, {2, 6, Numero, "registros"}, {8, 387, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
// The trailer is separate from kT400 on account of the count. Type 3 is the only companion record
// accepted.
const Tabela kInter400[] = {
    {"0", {"header", kInterH400, 400}}, {"1", {"tipo 1", kInter1, 400}}, {"3", {"tipo 3", kInter3, 400}},
    {"9", {"trailer", kInterT400, 400}},
};

// ---- Banco BS2 CNAB 400: header, type 1, type 2 (carteira 41) ----
constexpr CampoPublicado kBS2H400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 14, Texto, "inscrição"},                   {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},             {77, 3, Fixo, "banco", "218"},
    {80, 15, Fixo, "nome do banco", "BS2            "}, {95, 8, Data8, "data de gravação"},
    {103, 17, Zeros, "zeros"},                      {120, 3, Numero, "densidade"},
    {123, 164, Brancos, "brancos"},                 {287, 3, Numero, "versão do layout"},
    {290, 100, Brancos, "brancos"},                 {390, 5, Numero, "número da remessa"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Dates have eight digits, so the columns after the due date drift from the usual ones: value at
// 130, discount limit at 174 with eight digits, discount at 182. They meet the common layout again
// at 206. The limit field at 206 is digits, whether it means a limit or a rebate.
constexpr CampoPublicado kBS21[] = {
    {1, 1, Fixo, "tipo", "1"},              {2, 10, Zeros, "zeros"},               {12, 5, Brancos, "brancos"},
    {17, 1, Numero, "tipo do avalista"},    {18, 14, Numero, "avalista"},          {32, 3, Brancos, "brancos"},
    {35, 25, Texto, "uso da empresa"},      {60, 11, Numero, "nosso número"},      {71, 10, Numero, "código"},
    {81, 10, Brancos, "brancos"},           {91, 1, Numero, "tipo de multa"},      {92, 12, Numero, "multa"},
    {104, 4, Numero, "percentual"},         {108, 2, Numero, "carteira"},          {110, 2, Numero, "ocorrência"},
    {112, 10, Texto, "documento"},          {122, 8, Data8, "vencimento"},         {130, 13, Numero, "valor"},
    {143, 5, Brancos, "brancos"},           {148, 1, Texto, "emissão"},            {149, 1, Numero, "espécie"},
    {150, 1, Texto, "aceite"},              {151, 8, Data8, "emissão"},            {159, 2, Brancos, "brancos"},
    {161, 1, Fixo, "zero", "0"},            {162, 12, Numero, "juros"},            {174, 8, Numero, "desconto até"},
    {182, 13, Numero, "desconto"},          {195, 11, Texto, "multa versão 1"},    {206, 13, Numero, "limite ou abatimento"},
    {219, 2, Numero, "inscrição pagador"},  {221, 14, Numero, "CPF/CNPJ"},         {235, 40, Texto, "nome"},
    {275, 40, Texto, "endereço"},           {315, 12, Texto, "bairro"},            {327, 8, Texto, "CEP"},
    {335, 15, Texto, "cidade"},             {350, 2, Texto, "UF"},                 {352, 40, Texto, "nome 2"},
    {392, 3, Fixo, "zeros", "000"},         {395, 6, Numero, "sequência"},
};
// E-mail at 2 and the invoice key at 351, which ends right before the sequence (351 + 44 = 395).
// The key must be digits, so a record sent for the e-mail alone needs zeros there.
constexpr CampoPublicado kBS22[] = {
    {1, 1, Fixo, "tipo", "2"}, {2, 120, Texto, "e-mail"}, {122, 229, Brancos, "brancos"},
    {351, 44, Numero, "chave da NF-e"}, {395, 6, Numero, "sequência"},
};
// Base length only, with no extended one: the invoice key has a record of its own instead of a
// tail behind column 400.
const Tabela kBS2400[] = {
    {"0", {"header", kBS2H400, 400}}, {"1", {"tipo 1", kBS21, 400}}, {"2", {"tipo 2", kBS22, 400}},
    {"9", {"trailer", kT400, 400}},
};

// ---- Banco BTG Pactual CNAB 240: headers, segments P, Q, trailers ----
constexpr CampoPublicado kBTGArquivo[] = {
    {1, 3, Fixo, "banco", "208"}, {4, 4, Fixo, "lote", "0000"}, {8, 1, Fixo, "tipo", "0"},
    {9, 9, Brancos, "brancos"}, {18, 1, Numero, "tipo de inscrição"}, {19, 14, Numero, "inscrição"},
    {33, 20, Texto, "convênio"}, {53, 5, Numero, "agência"}, {58, 1, Texto, "dígito"}, {59, 12, Numero, "conta"},
    {71, 1, Texto, "dígito"}, {72, 1, Brancos, "branco"}, {73, 30, Texto, "nome"},
    {103, 30, Fixo, "banco", "BANCO BTG PACTUAL S.A.        "}, {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"}, {144, 8, Data8, "data"}, {152, 6, Numero, "hora"},
    {158, 6, Numero, "número"}, {164, 3, Fixo, "versão", "103"}, {167, 5, Fixo, "densidade", "01600"},
    {172, 69, Brancos, "brancos"},
};
// Remittance number and credit date must both be zeros here; the number is found only in the file
// header at 158. Account digits are one text of two columns.
constexpr CampoPublicado kBTGLote[] = {
    {1, 3, Fixo, "banco", "208"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo", "1"},
    {9, 3, Fixo, "operação", "R01"}, {12, 2, Brancos, "brancos"}, {14, 3, Fixo, "versão", "060"},
    {17, 1, Brancos, "branco"}, {18, 1, Numero, "tipo de inscrição"}, {19, 15, Numero, "inscrição"},
    {34, 20, Texto, "convênio"}, {54, 5, Numero, "agência"}, {59, 1, Texto, "dígito"}, {60, 12, Numero, "conta"},
    {72, 2, Texto, "dígitos"}, {74, 30, Texto, "nome"}, {104, 80, Brancos, "mensagens"}, {184, 8, Zeros, "zeros"},
    {192, 8, Data8, "data"}, {200, 8, Zeros, "zeros"}, {208, 33, Brancos, "brancos"},
};
// The first 17 columns are written out, not taken from a macro. Five code digits at 58, 45 digits
// of amounts at 151 and seven of protest and write-off at 221 are merged, so a wrong code inside a
// group passes as long as it is a digit.
constexpr CampoPublicado kBTGP[] = {
    {1, 3, Fixo, "banco", "208"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo", "3"},
    {9, 5, Numero, "sequência"}, {14, 1, Fixo, "segmento", "P"}, {15, 1, Brancos, "branco"},
    {16, 2, Numero, "movimento"}, {18, 5, Numero, "agência"}, {23, 1, Brancos, "branco"}, {24, 12, Numero, "conta"},
    {36, 1, Texto, "dígito"}, {37, 1, Brancos, "branco"}, {38, 20, Texto, "nosso número"}, {58, 5, Numero, "códigos"},
    {63, 15, Texto, "documento"}, {78, 8, Data8, "vencimento"}, {86, 15, Numero, "valor"}, {101, 5, Zeros, "zeros"},
    {106, 1, Brancos, "branco"}, {107, 2, Numero, "espécie"}, {109, 1, Texto, "aceite"}, {110, 8, Data8, "emissão"},
    {118, 1, Numero, "juros"}, {119, 8, Numero, "data de juros"}, {127, 15, Numero, "juros"},
    {142, 1, Numero, "desconto"}, {143, 8, Numero, "data do desconto"}, {151, 45, Numero, "valores"},
    {196, 25, Texto, "referência"}, {221, 7, Numero, "protesto e baixa"}, {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "contrato"}, {240, 1, Brancos, "branco"},
};
// The correspondent area is 23 zeros, 210 to 232, covering the bank and a 20-column number. The
// guarantor's type and number are digits.
constexpr CampoPublicado kBTGQ[] = {
    {1, 3, Fixo, "banco", "208"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo", "3"},
    {9, 5, Numero, "sequência"}, {14, 1, Fixo, "segmento", "Q"}, {15, 1, Brancos, "branco"},
    {16, 2, Numero, "movimento"}, {18, 1, Numero, "tipo do pagador"}, {19, 15, Numero, "inscrição"},
    {34, 40, Texto, "nome"}, {74, 40, Texto, "endereço"}, {114, 15, Texto, "bairro"}, {129, 8, Numero, "CEP"},
    {137, 15, Texto, "cidade"}, {152, 2, Texto, "UF"}, {154, 1, Numero, "tipo do avalista"},
    {155, 15, Numero, "avalista"}, {170, 40, Texto, "nome do avalista"}, {210, 23, Zeros, "zeros"},
    {233, 8, Brancos, "brancos"},
};
// The title count must be zeros while the amount may be any digits, a combination found in no
// other batch trailer here.
constexpr CampoPublicado kBTGTLote[] = {
    {1, 3, Fixo, "banco", "208"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo", "5"},
    {9, 9, Brancos, "brancos"}, {18, 6, Numero, "registros"}, {24, 6, Zeros, "zeros"}, {30, 17, Numero, "valor"},
    {47, 69, Zeros, "zeros"}, {116, 125, Brancos, "brancos"},
};
// One batch and zeros at 30 to 35, with code 208 pinned.
constexpr CampoPublicado kBTGTArquivo[] = {
    {1, 3, Fixo, "banco", "208"}, {4, 4, Fixo, "lote", "9999"}, {8, 1, Fixo, "tipo", "9"},
    {9, 9, Brancos, "brancos"}, {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "registros"},
    {30, 6, Zeros, "zeros"}, {36, 205, Brancos, "brancos"},
};
// No segment R is listed, so fines or further discounts sent that way would stop the test with an
// unpublished record.
const Tabela kBTG240[] = {
    {"0", {"header do arquivo", kBTGArquivo, 240}}, {"1", {"header do lote", kBTGLote, 240}},
    {"3P", {"segmento P", kBTGP, 240}},             {"3Q", {"segmento Q", kBTGQ, 240}},
    {"5", {"trailer do lote", kBTGTLote, 240}},     {"9", {"trailer do arquivo", kBTGTArquivo, 240}},
};

// ---- Banco do Nordeste CNAB 400: header, detail, trailer ----
constexpr CampoPublicado kNordesteH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 4, Numero, "agência"},                     {31, 2, Zeros, "zeros"},
    {33, 7, Numero, "conta"},                       {40, 1, Numero, "dígito"},
    {41, 6, Brancos, "brancos"},                    {47, 30, Texto, "empresa"},
    {77, 3, Fixo, "banco", "004"},                  {80, 15, Fixo, "nome", "B. DO NORDESTE "},
    {95, 6, Data6, "data"},                         {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// No bank code in the detail: 140 to 146 are zeros and 147 is blank. The fine is two digits at 32.
// A second 13-digit discount stands at 87, far from the one at 180. The our-number has seven
// digits and a check digit.
constexpr CampoPublicado kNordeste1[] = {
    {1, 1, Fixo, "tipo", "1"},           {2, 16, Brancos, "brancos"},        {18, 4, Numero, "agência"},
    {22, 2, Zeros, "zeros"},             {24, 7, Numero, "conta"},           {31, 1, Numero, "dígito"},
    {32, 2, Numero, "multa"},            {34, 4, Brancos, "brancos"},        {38, 25, Texto, "uso da empresa"},
    {63, 7, Numero, "nosso número"},     {70, 1, Numero, "dígito"},          {71, 16, Zeros, "zeros"},
    {87, 13, Numero, "desconto"},        {100, 8, Brancos, "brancos"},       {108, 1, Texto, "carteira"},
    {109, 2, Numero, "ocorrência"},      {111, 10, Texto, "documento"},      {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},          {140, 7, Zeros, "zeros"},           {147, 1, Brancos, "branco"},
    {148, 2, Texto, "espécie"},          {150, 1, Texto, "aceite"},          {151, 6, Data6, "emissão"},
    {157, 4, Numero, "instruções"},      {161, 13, Numero, "juros"},         {174, 6, Numero, "desconto até"},
    {180, 13, Numero, "desconto"},       {193, 13, Numero, "IOF"},           {206, 13, Numero, "abatimento"},
    {219, 2, Numero, "inscrição"},       {221, 14, Numero, "CPF/CNPJ"},      {235, 40, Texto, "nome"},
    {275, 40, Texto, "endereço"},        {315, 12, Texto, "complemento"},    {327, 8, Numero, "CEP"},
    {335, 15, Texto, "cidade"},          {350, 2, Texto, "UF"},              {352, 40, Texto, "mensagem"},
    {392, 2, Numero, "protesto"},        {394, 1, Fixo, "moeda", "0"},       {395, 6, Numero, "sequência"},
};
// Messages and protest days are in record 1, so three rows are enough.
const Tabela kNordeste400[] = {
    {"0", {"header", kNordesteH400, 400}}, {"1", {"registro 1", kNordeste1, 400}}, {"9", {"trailer", kT400, 400}},
};

// ---- BICBANCO CNAB 400: header, records 1 and 2, trailer ----
constexpr CampoPublicado kBicH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA02"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 10, Numero, "código de transmissão"},     {37, 7, Brancos, "brancos"},
    {44, 3, Numero, "modalidade"},                  {47, 30, Texto, "empresa"},
    {77, 3, Fixo, "banco", "320"},                  {80, 15, Fixo, "nome", "BICBANCO       "},
    {95, 6, Data6, "data"},                         {101, 8, Fixo, "densidade", "01600BPI"},
    {109, 7, Numero, "remessa"},                    {116, 279, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// A 15-digit tax number at 4 moves what follows by one column, and the payer's at 221 moves name
// and address again: the name starts at 236 where most tables have 235. The fine's date at 354 is
// Data6, so each title in the golden needs a real one. The collector at 140 is one literal of
// eight digits.
constexpr CampoPublicado kBic1[] = {
    {1, 1, Fixo, "tipo", "1"},            {2, 2, Numero, "inscrição"},        {4, 15, Numero, "CNPJ"},
    {19, 9, Numero, "transmissão"},       {28, 34, Brancos, "brancos"},       {62, 1, Fixo, "zero", "0"},
    {63, 7, Numero, "nosso número"},      {70, 37, Brancos, "brancos"},       {107, 2, Numero, "carteira"},
    {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "seu número"},     {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},           {140, 8, Fixo, "cobrador", "32000900"}, {148, 2, Numero, "espécie"},
    {150, 1, Fixo, "aceite", "N"},        {151, 6, Data6, "emissão"},         {157, 4, Numero, "instruções"},
    {161, 13, Numero, "juros"},           {174, 6, Numero, "desconto até"},   {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"},             {206, 13, Numero, "abatimento"},    {219, 2, Numero, "inscrição pagador"},
    {221, 15, Numero, "CPF/CNPJ"},        {236, 40, Texto, "nome"},           {276, 40, Texto, "endereço"},
    {316, 12, Texto, "bairro"},           {328, 8, Numero, "CEP"},            {336, 15, Texto, "cidade"},
    {351, 2, Texto, "UF"},                {353, 1, Numero, "código da multa"}, {354, 6, Data6, "data da multa"},
    {360, 13, Numero, "multa"},           {373, 19, Brancos, "brancos"},      {392, 2, Texto, "protesto"},
    {394, 1, Fixo, "moeda", "9"},         {395, 6, Numero, "sequência"},
};
// Columns 1 to 106 are laid out exactly as in kBic1, which ties the record to its title. From 107
// come the guarantor's name, type and 15-digit number, then blanks.
constexpr CampoPublicado kBic2[] = {
    {1, 1, Fixo, "tipo", "2"},            {2, 2, Numero, "inscrição"},        {4, 15, Numero, "CNPJ"},
    {19, 9, Numero, "transmissão"},       {28, 34, Brancos, "brancos"},       {62, 1, Fixo, "zero", "0"},
    {63, 7, Numero, "nosso número"},      {70, 37, Brancos, "brancos"},       {107, 40, Texto, "nome"},
    {147, 2, Texto, "tipo do avalista"},  {149, 15, Numero, "avalista"},      {164, 231, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// Header, details and guarantor are this bank's; the trailer is common. Its header literal ends in
// 02, unlike the others, which is another reason for a table of its own.
const Tabela kBic400[] = {
    {"0", {"header", kBicH400, 400}}, {"1", {"registro 1", kBic1, 400}},
    {"2", {"registro 2", kBic2, 400}}, {"9", {"trailer", kT400, 400}},
};

// ---- Banco Mercantil CNAB 400: header, detail, trailer ----
constexpr CampoPublicado kMercantilH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 4, Texto, "agência"},                      {31, 15, Numero, "CNPJ"},
    {46, 1, Brancos, "branco"},                     {47, 30, Texto, "empresa"},
    {77, 3, Fixo, "banco", "389"},                  {80, 15, Fixo, "nome", "BANCO MERCANTIL"},
    {95, 6, Data6, "data"},                         {101, 281, Brancos, "brancos"},
    {382, 8, Fixo, "densidade", "01600   "},        {390, 5, Numero, "remessa"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The fine comes first, at 2 to 23, with a compulsory real date. The species is pinned to 01 and
// the wallet to 1. IOF and rebate must be zeros, 2 x 13 = 26 columns. The 10-digit amount at 98
// stands beside the 13-digit value at 127; their equality is not checked.
constexpr CampoPublicado kMercantil1[] = {
    {1, 1, Fixo, "tipo", "1"},           {2, 3, Numero, "código da multa"},  {5, 13, Numero, "multa"},
    {18, 6, Data6, "data da multa"},     {24, 5, Brancos, "brancos"},        {29, 9, Numero, "código"},
    {38, 25, Texto, "seu número"},       {63, 15, Numero, "nosso número"},   {78, 5, Brancos, "brancos"},
    {83, 15, Numero, "CNPJ"},            {98, 10, Numero, "valor (10)"},     {108, 1, Fixo, "carteira", "1"},
    {109, 2, Numero, "ocorrência"},      {111, 10, Texto, "documento"},      {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},          {140, 8, Fixo, "cobrador", "38900000"}, {148, 2, Fixo, "espécie", "01"},
    {150, 1, Texto, "aceite"},           {151, 6, Data6, "emissão"},         {157, 4, Numero, "instruções"},
    {161, 13, Numero, "juros"},          {174, 6, Numero, "desconto até"},   {180, 13, Numero, "desconto"},
    {193, 26, Zeros, "zeros"},           {219, 2, Numero, "inscrição"},      {221, 14, Numero, "CPF/CNPJ"},
    {235, 40, Texto, "nome"},            {275, 40, Texto, "endereço"},       {315, 12, Texto, "bairro"},
    {327, 8, Numero, "CEP"},             {335, 15, Texto, "cidade"},         {350, 2, Texto, "UF"},
    {352, 30, Texto, "avalista"},        {382, 12, Brancos, "brancos"},      {394, 1, Fixo, "moeda", "1"},
    {395, 6, Numero, "sequência"},
};
// Fine and guarantor are part of record 1, so only three kinds of line are accepted.
const Tabela kMercantil400[] = {
    {"0", {"header", kMercantilH400, 400}}, {"1", {"registro 1", kMercantil1, 400}}, {"9", {"trailer", kT400, 400}},
};

// ---- Banese CNAB 400: header, detail, trailer ----
constexpr CampoPublicado kBaneseH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 11, Numero, "conta"},                      {38, 9, Brancos, "brancos"},
    {47, 30, Texto, "empresa"},                     {77, 3, Fixo, "banco", "047"},
    {80, 8, Fixo, "nome", "BANESE  "},              {88, 7, Brancos, "brancos"},
    {95, 6, Data6, "data"},                         {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Close to kBanestes1, with one difference in the value: its 13 columns are three zeros and ten
// digits, so an amount needing more than ten digits would fail at 127. With two decimals that is
// up to 99,999,999.99.
constexpr CampoPublicado kBanese1[] = {
    {1, 1, Fixo, "tipo", "1"},             {2, 2, Numero, "inscrição"},          {4, 14, Numero, "CNPJ/CPF"},
    {18, 11, Numero, "conta"},             {29, 9, Brancos, "brancos"},          {38, 25, Texto, "uso da empresa"},
    {63, 10, Numero, "nosso número"},      {73, 1, Numero, "multa"},             {74, 9, Numero, "percentual"},
    {83, 6, Brancos, "brancos"},           {89, 4, Zeros, "zeros"},              {93, 1, Numero, "tipo do avalista"},
    {94, 14, Numero, "avalista"},          {108, 1, Numero, "carteira"},         {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "documento"},         {121, 6, Data6, "vencimento"},        {127, 3, Zeros, "zeros"},
    {130, 10, Numero, "valor"},            {140, 3, Fixo, "banco", "047"},       {143, 7, Numero, "emissão"},
    {150, 1, Texto, "aceite"},             {151, 6, Data6, "emissão"},           {157, 4, Texto, "instruções"},
    {161, 1, Numero, "juros"},             {162, 12, Numero, "mora"},            {174, 6, Numero, "desconto até"},
    {180, 13, Numero, "desconto"},         {193, 13, Numero, "IOF"},             {206, 13, Numero, "abatimento"},
    {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CPF/CNPJ"},        {235, 40, Texto, "nome"},
    {275, 40, Texto, "endereço"},          {315, 12, Texto, "bairro"},           {327, 8, Numero, "CEP"},
    {335, 15, Texto, "cidade"},            {350, 2, Texto, "UF"},                {352, 40, Texto, "mensagem"},
    {392, 3, Zeros, "zeros"},              {395, 6, Numero, "sequência"},
};
// Header and detail pin 047; no companion records exist in this list.
const Tabela kBanese400[] = {
    {"0", {"header", kBaneseH400, 400}}, {"1", {"registro 1", kBanese1, 400}}, {"9", {"trailer", kT400, 400}},
};

// ---- Banese CNAB 240: headers, segments P, Q, R, trailers ----
constexpr CampoPublicado kBaneseArquivo240[] = {
    {1, 3, Fixo, "banco", "047"},      {4, 4, Fixo, "lote", "0000"},       {8, 1, Fixo, "tipo", "0"},
    {9, 9, Brancos, "brancos"},        {18, 1, Numero, "inscrição"},       {19, 14, Numero, "CNPJ"},
    {33, 20, Numero, "convênio"},      {53, 5, Numero, "agência"},         {58, 1, Numero, "dígito"},
    {59, 12, Numero, "conta"},         {71, 1, Numero, "dígito"},          {72, 1, Brancos, "branco"},
    {73, 30, Texto, "empresa"},        {103, 30, Texto, "banco"},          {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"},    {144, 8, Data8, "data"},            {152, 6, Numero, "hora"},
    {158, 6, Numero, "sequência"},     {164, 3, Fixo, "versão", "101"},    {167, 5, Zeros, "densidade"},
    {172, 20, Brancos, "banco"},       {192, 20, Texto, "empresa"},        {212, 29, Brancos, "brancos"},
};
// R01 joins operation and service. Agreement is 20 digits in both headers, hence padded with
// zeros, not blanks.
constexpr CampoPublicado kBaneseLote240[] = {
    {1, 3, Fixo, "banco", "047"},      {4, 4, Fixo, "lote", "0001"},       {8, 1, Fixo, "tipo", "1"},
    {9, 3, Fixo, "operação", "R01"},   {12, 2, Brancos, "brancos"},        {14, 3, Fixo, "versão", "060"},
    {17, 1, Brancos, "branco"},        {18, 1, Numero, "inscrição"},       {19, 15, Numero, "CNPJ"},
    {34, 20, Numero, "convênio"},      {54, 5, Numero, "agência"},         {59, 1, Numero, "dígito"},
    {60, 12, Numero, "conta"},         {72, 1, Numero, "dígito"},          {73, 1, Brancos, "branco"},
    {74, 30, Texto, "empresa"},        {104, 80, Brancos, "mensagens"},    {184, 8, Numero, "remessa"},
    {192, 8, Data8, "gravação"},       {200, 8, Zeros, "crédito"},         {208, 33, Brancos, "brancos"},
};
// 11122 at 58 pins five codes at once, from wallet to distribution. The last column must be 1,
// where most P tables want a blank. The our-number is 20 digits.
constexpr CampoPublicado kBaneseP[] = {
    {1, 3, Fixo, "banco", "047"},     {4, 4, Fixo, "lote", "0001"},      {8, 1, Fixo, "tipo", "3"},
    {9, 5, Numero, "sequência"},      {14, 1, Fixo, "segmento", "P"},    {15, 1, Brancos, "branco"},
    {16, 2, Numero, "movimento"},     {18, 5, Numero, "agência"},        {23, 1, Numero, "dígito"},
    {24, 12, Numero, "conta"},        {36, 1, Numero, "dígito"},         {37, 1, Brancos, "branco"},
    {38, 20, Numero, "nosso número"}, {58, 5, Fixo, "carteira", "11122"}, {63, 15, Texto, "documento"},
    {78, 8, Data8, "vencimento"},     {86, 15, Numero, "valor"},         {101, 5, Zeros, "agência cobradora"},
    {106, 1, Brancos, "dígito"},      {107, 2, Numero, "espécie"},       {109, 1, Texto, "aceite"},
    {110, 8, Data8, "emissão"},       {118, 1, Numero, "juros"},         {119, 8, Numero, "data de juros"},
    {127, 15, Numero, "juros"},       {142, 1, Numero, "desconto"},      {143, 8, Numero, "data de desconto"},
    {151, 15, Numero, "desconto"},    {166, 15, Numero, "IOF"},          {181, 15, Numero, "abatimento"},
    {196, 25, Texto, "uso da empresa"}, {221, 1, Numero, "protesto"},    {222, 2, Numero, "dias"},
    {224, 1, Numero, "baixa"},        {225, 3, Numero, "dias de baixa"}, {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "contrato"},     {240, 1, Fixo, "uso livre", "1"},
};
// From 210 the layout agrees with kBTGQ: 23 zeros and 8 blanks. The guarantor's type and number
// need digits, the name may be blank.
constexpr CampoPublicado kBaneseQ[] = {
    {1, 3, Fixo, "banco", "047"},     {4, 4, Fixo, "lote", "0001"},      {8, 1, Fixo, "tipo", "3"},
    {9, 5, Numero, "sequência"},      {14, 1, Fixo, "segmento", "Q"},    {15, 1, Brancos, "branco"},
    {16, 2, Numero, "movimento"},     {18, 1, Numero, "inscrição"},      {19, 15, Numero, "CPF/CNPJ"},
    {34, 40, Texto, "nome"},          {74, 40, Texto, "endereço"},       {114, 15, Texto, "bairro"},
    {129, 8, Numero, "CEP"},          {137, 15, Texto, "cidade"},        {152, 2, Texto, "UF"},
    {154, 1, Numero, "avalista"},     {155, 15, Numero, "CPF/CNPJ"},     {170, 40, Texto, "avalista"},
    {210, 23, Zeros, "correspondente"}, {233, 8, Brancos, "brancos"},
};
// Only the fine has values: both discounts are zeros and the 110 columns after the fine are blank,
// so messages cannot be sent in this segment.
constexpr CampoPublicado kBaneseR[] = {
    {1, 3, Fixo, "banco", "047"},     {4, 4, Fixo, "lote", "0001"},      {8, 1, Fixo, "tipo", "3"},
    {9, 5, Numero, "sequência"},      {14, 1, Fixo, "segmento", "R"},    {15, 1, Brancos, "branco"},
    {16, 2, Numero, "movimento"},     {18, 48, Zeros, "descontos"},      {66, 1, Numero, "multa"},
    {67, 8, Numero, "data da multa"}, {75, 15, Numero, "multa"},         {90, 110, Brancos, "informações"},
    {200, 17, Zeros, "débito"},       {217, 12, Zeros, "conta"},         {229, 2, Brancos, "brancos"},
    {231, 1, Fixo, "aviso", "0"},     {232, 9, Brancos, "brancos"},
};
// First wallet with count and amount, the other three as 69 zeros, with the bank code pinned.
constexpr CampoPublicado kBaneseTLote240[] = {
    {1, 3, Fixo, "banco", "047"},     {4, 4, Fixo, "lote", "0001"},      {8, 1, Fixo, "tipo", "5"},
    {9, 9, Brancos, "brancos"},       {18, 6, Numero, "registros"},      {24, 6, Numero, "títulos"},
    {30, 17, Numero, "valor"},        {47, 69, Zeros, "outras"},         {116, 125, Brancos, "brancos"},
};
// The same positions as kTArquivo240, repeated in order to pin 047.
constexpr CampoPublicado kBaneseTArquivo240[] = {
    {1, 3, Fixo, "banco", "047"},     {4, 4, Fixo, "lote", "9999"},      {8, 1, Fixo, "tipo", "9"},
    {9, 9, Brancos, "brancos"},       {18, 6, Fixo, "lotes", "000001"},  {24, 6, Numero, "registros"},
    {30, 6, Zeros, "contas"},         {36, 205, Brancos, "brancos"},
};
// Six of the seven tables could not be shared because of literals such as 101, 060, 11122 and the
// closing 1 in segment P; the file trailer differs from the common one just in its bank code.
const Tabela kBanese240[] = {
    {"0", {"header do arquivo", kBaneseArquivo240, 240}}, {"1", {"header do lote", kBaneseLote240, 240}},
    {"3P", {"segmento P", kBaneseP, 240}},                 {"3Q", {"segmento Q", kBaneseQ, 240}},
    {"3R", {"segmento R", kBaneseR, 240}},                 {"5", {"trailer do lote", kBaneseTLote240, 240}},
    {"9", {"trailer do arquivo", kBaneseTArquivo240, 240}},
};

// ---- Banco Pefisa CNAB 400: header, the 710-character type 1, type 2 ----
constexpr CampoPublicado kPefisaH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 8, Fixo, "serviço", "COBRANCA"},
    {20, 7, Brancos, "brancos"},                    {27, 12, Numero, "código da empresa"},
    {39, 8, Brancos, "brancos"},                    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "174"},                  {80, 15, Brancos, "brancos"},
    {95, 6, Data6, "data de gravação"},             {101, 286, Brancos, "brancos"},
    {387, 8, Numero, "número da remessa"},          {395, 6, Fixo, "sequência", "000001"},
};
// The optional tail from 401 has the same positions and kinds as kC61's and ends at 710 as well.
// In the first 400 columns the start differs: type 1 and a two-digit registration. The our-number
// with its digit is 12 columns of text, and the message area at 352 must be blank.
constexpr CampoPublicado kPefisa1[] = {
    {1, 1, Fixo, "tipo", "1"},               {2, 2, Numero, "tipo de inscrição"},   {4, 14, Numero, "inscrição"},
    {18, 12, Texto, "código de transmissão"}, {30, 8, Brancos, "brancos"},          {38, 25, Texto, "uso da empresa"},
    {63, 12, Texto, "nosso número"},         {75, 8, Brancos, "brancos"},           {83, 3, Brancos, "brancos"},
    {86, 21, Brancos, "brancos"},            {107, 2, Numero, "carteira"},          {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "documento"},           {121, 6, Data6, "vencimento"},         {127, 13, Numero, "valor"},
    {140, 8, Brancos, "brancos"},            {148, 2, Texto, "espécie"},            {150, 1, Texto, "aceite"},
    {151, 6, Data6, "emissão"},              {157, 4, Numero, "instruções"},        {161, 13, Numero, "juros"},
    {174, 6, Numero, "desconto até"},        {180, 13, Numero, "desconto"},         {193, 6, Numero, "data da multa"},
    {199, 7, Brancos, "brancos"},            {206, 13, Numero, "abatimento"},       {219, 2, Numero, "inscrição pagador"},
    {221, 14, Numero, "CPF/CNPJ"},           {235, 40, Texto, "nome"},              {275, 40, Texto, "endereço"},
    {315, 12, Texto, "bairro"},              {327, 8, Texto, "CEP"},                {335, 15, Texto, "cidade"},
    {350, 2, Texto, "UF"},                   {352, 30, Brancos, "brancos"},         {382, 1, Numero, "código da multa"},
    {383, 2, Numero, "multa"},               {385, 1, Brancos, "branco"},           {386, 6, Numero, "data de mora"},
    {392, 2, Numero, "dias de protesto"},    {394, 1, Brancos, "branco"},           {395, 6, Numero, "sequência"},
    {401, 2, Numero, "tipo de inscrição do beneficiário", nullptr, true},
    {403, 14, Numero, "inscrição do beneficiário", nullptr, true},
    {417, 40, Texto, "nome do beneficiário", nullptr, true},
    {457, 40, Texto, "endereço do beneficiário", nullptr, true},
    {497, 15, Texto, "cidade do beneficiário", nullptr, true},
    {512, 2, Texto, "UF do beneficiário", nullptr, true},
    {514, 8, Texto, "CEP do beneficiário", nullptr, true},
    {522, 120, Texto, "e-mail", nullptr, true},
    {642, 6, Texto, "data do desconto 2", nullptr, true},
    {648, 13, Texto, "valor do desconto 2", nullptr, true},
    {661, 6, Texto, "data do desconto 3", nullptr, true},
    {667, 13, Texto, "valor do desconto 3", nullptr, true},
    {680, 1, Numero, "tipo de pagamento", nullptr, true},
    {681, 1, Texto, "valor ou percentual", nullptr, true},
    {682, 13, Texto, "mínimo", nullptr, true},
    {695, 13, Texto, "máximo", nullptr, true},
    {708, 1, Brancos, "branco", nullptr, true},
    {709, 2, Texto, "pagamentos parciais", nullptr, true},
};
// Type 2 is checked with kC62, a table defined for another bank; a change there must suit both.
// Type 1 ends at 400 or 710.
const Tabela kPefisa400[] = {
    {"0", {"header", kPefisaH400, 400}}, {"1", {"tipo 1", kPefisa1, 400, 710}}, {"2", {"tipo 2", kC62, 400}},
    {"9", {"trailer", kT400, 400}},
};

// ---- Banco Fibra CNAB 400: header, types 1, 4 (NF-e in threes), 5 ----
constexpr CampoPublicado kFibraH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código da empresa"},           {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "224"},                  {80, 15, Fixo, "nome do banco", "FIBRA          "},
    {95, 6, Data6, "data de gravação"},             {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The our-number has 11 digits, followed by 13 zeros and 3 blanks up to the fine at 90. The
// collecting agency is given as 4 + 1 zeros, the same as one field of five. Names have 30 columns
// and a blank stretch behind them.
constexpr CampoPublicado kFibra1[] = {
    {1, 1, Fixo, "tipo", "1"},              {2, 2, Numero, "tipo de inscrição"},  {4, 14, Numero, "inscrição"},
    {18, 20, Texto, "código da empresa"},   {38, 25, Texto, "documento"},         {63, 11, Numero, "nosso número"},
    {74, 13, Zeros, "zeros"},               {87, 3, Brancos, "brancos"},          {90, 1, Numero, "tipo de multa"},
    {91, 13, Numero, "multa"},              {104, 2, Numero, "dias da multa"},    {106, 2, Brancos, "brancos"},
    {108, 1, Texto, "carteira"},            {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"},          {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "224"},
    {143, 4, Zeros, "agência cobradora"},   {147, 1, Zeros, "zero"},              {148, 2, Texto, "espécie"},
    {150, 1, Texto, "aceite"},              {151, 6, Data6, "emissão"},           {157, 4, Numero, "instruções"},
    {161, 13, Numero, "juros"},             {174, 6, Numero, "desconto até"},     {180, 13, Numero, "desconto"},
    {193, 13, Numero, "IOF"},               {206, 13, Numero, "abatimento"},      {219, 2, Numero, "inscrição pagador"},
    {221, 14, Numero, "CPF/CNPJ"},          {235, 30, Texto, "nome"},             {265, 10, Brancos, "brancos"},
    {275, 40, Texto, "endereço"},           {315, 12, Texto, "bairro"},           {327, 8, Numero, "CEP"},
    {335, 15, Texto, "cidade"},             {350, 2, Texto, "UF"},                {352, 30, Texto, "avalista"},
    {382, 10, Brancos, "brancos"},          {392, 2, Numero, "dias de protesto"}, {394, 1, Zeros, "zero"},
    {395, 6, Numero, "sequência"},
};
// Used by kFibra400 and kIndustrial400, with the same positions as kPine4. Up to three invoices
// fit in one record; unused ones must be zeros in amount, date and key, while the number may be
// blank.
constexpr CampoPublicado kFibra4[] = {
    {1, 1, Fixo, "tipo", "4"},          {2, 15, Texto, "NF-e 1"},          {17, 13, Numero, "valor 1"},
    {30, 8, Numero, "emissão 1"},       {38, 44, Numero, "chave 1"},       {82, 15, Texto, "NF-e 2"},
    {97, 13, Numero, "valor 2"},        {110, 8, Numero, "emissão 2"},     {118, 44, Numero, "chave 2"},
    {162, 15, Texto, "NF-e 3"},         {177, 13, Numero, "valor 3"},      {190, 8, Numero, "emissão 3"},
    {198, 44, Numero, "chave 3"},       {242, 153, Brancos, "brancos"},    {395, 6, Numero, "sequência"},
};
// Also shared with kIndustrial400. The CEP and the tax number must be digits, the e-mail area of
// similar records is blank here.
constexpr CampoPublicado kFibra5[] = {
    {1, 1, Fixo, "tipo", "5"},          {2, 120, Brancos, "brancos"},      {122, 2, Numero, "tipo do avalista"},
    {124, 14, Numero, "CPF/CNPJ"},      {138, 40, Texto, "endereço"},      {178, 12, Texto, "bairro"},
    {190, 8, Numero, "CEP"},            {198, 15, Texto, "cidade"},        {213, 2, Texto, "UF"},
    {215, 180, Brancos, "brancos"},     {395, 6, Numero, "sequência"},
};
// Types 4 and 5 are companions of type 1. Messages have no record, so type 2 or 20 in this golden
// would be reported as unpublished.
const Tabela kFibra400[] = {
    {"0", {"header", kFibraH400, 400}}, {"1", {"tipo 1", kFibra1, 400}}, {"4", {"tipo 4", kFibra4, 400}},
    {"5", {"tipo 5", kFibra5, 400}},    {"9", {"trailer", kT400, 400}},
};

// ---- Banco Industrial do Brasil CNAB 400: header, type 1; types 4 and 5 as Fibra's ----
constexpr CampoPublicado kIndustrialH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código da empresa"},           {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "604"},                  {80, 15, Fixo, "nome do banco", "BCO INDUSTRIAL "},
    {95, 6, Data6, "data de gravação"},             {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// Against kFibra1 the our-number is ten digits plus a check digit with 16 blanks behind it, and
// the second instruction must be zeros. Wallet is a digit here, text there.
constexpr CampoPublicado kIndustrial1[] = {
    {1, 1, Fixo, "tipo", "1"},              {2, 2, Numero, "tipo de inscrição"},  {4, 14, Numero, "inscrição"},
    {18, 20, Texto, "código da empresa"},   {38, 25, Texto, "seu número"},        {63, 10, Numero, "nosso número"},
    {73, 1, Numero, "dígito"},              {74, 16, Brancos, "brancos"},         {90, 1, Numero, "tipo de multa"},
    {91, 13, Numero, "multa"},              {104, 2, Numero, "dias da multa"},    {106, 2, Brancos, "brancos"},
    {108, 1, Numero, "carteira"},           {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "documento"},
    {121, 6, Data6, "vencimento"},          {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "604"},
    {143, 4, Zeros, "agência cobradora"},   {147, 1, Zeros, "zero"},              {148, 2, Texto, "espécie"},
    {150, 1, Texto, "aceite"},              {151, 6, Data6, "emissão"},           {157, 2, Numero, "instrução 1"},
    {159, 2, Zeros, "instrução 2"},         {161, 13, Numero, "juros"},           {174, 6, Numero, "desconto até"},
    {180, 13, Numero, "desconto"},          {193, 13, Numero, "IOF"},             {206, 13, Numero, "abatimento"},
    {219, 2, Numero, "inscrição pagador"},  {221, 14, Numero, "CPF/CNPJ"},        {235, 30, Texto, "nome"},
    {265, 10, Brancos, "brancos"},          {275, 40, Texto, "endereço"},         {315, 12, Texto, "bairro"},
    {327, 8, Numero, "CEP"},                {335, 15, Texto, "cidade"},           {350, 2, Texto, "UF"},
    {352, 30, Texto, "avalista"},           {382, 10, Brancos, "brancos"},        {392, 2, Numero, "dias de protesto"},
    {394, 1, Zeros, "zero"},                {395, 6, Numero, "sequência"},
};
// Header and type 1 are its own, types 4 and 5 are borrowed from kFibra400, so their tables must
// not gain any text that names a bank.
const Tabela kIndustrial400[] = {
    {"0", {"header", kIndustrialH400, 400}}, {"1", {"tipo 1", kIndustrial1, 400}}, {"4", {"tipo 4", kFibra4, 400}},
    {"5", {"tipo 5", kFibra5, 400}},         {"9", {"trailer", kT400, 400}},
};

// ---- Banco Sofisa (carteira 121) CNAB 400: header, type 1 with the NF-e key, type 2 ----
constexpr CampoPublicado kSofisa121H400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código de transmissão"},       {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "637"},                  {80, 15, Fixo, "nome do banco", "BANCO SOFISA SA"},
    {95, 6, Data6, "data de gravação"},             {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The collecting bank is 637 in header and detail alike, unlike kSofisa1 and kSofisaSantander1.
// The our-number has moved to 63 with a check digit at 73. The invoice key is again an optional
// tail of 44 digits, so lines end at 400 or 444.
constexpr CampoPublicado kSofisa121_1[] = {
    {1, 1, Fixo, "tipo", "1"},              {2, 2, Numero, "tipo de inscrição"},  {4, 14, Numero, "inscrição"},
    {18, 20, Texto, "código de transmissão"}, {38, 25, Texto, "seu número"},      {63, 10, Numero, "nosso número"},
    {73, 1, Numero, "dígito"},              {74, 16, Brancos, "brancos"},         {90, 1, Numero, "código da multa"},
    {91, 13, Numero, "multa"},              {104, 2, Numero, "dias da multa"},    {106, 2, Brancos, "brancos"},
    {108, 1, Numero, "carteira"},           {109, 2, Numero, "ocorrência"},       {111, 10, Texto, "documento"},
    {121, 6, Data6, "vencimento"},          {127, 13, Numero, "valor"},           {140, 3, Fixo, "banco", "637"},
    {143, 4, Zeros, "agência cobradora"},   {147, 1, Zeros, "zero"},              {148, 2, Texto, "espécie"},
    {150, 1, Fixo, "aceite", "N"},          {151, 6, Data6, "emissão"},           {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},        {161, 13, Numero, "juros"},           {174, 6, Numero, "desconto até"},
    {180, 13, Numero, "desconto"},          {193, 13, Numero, "IOF"},             {206, 13, Numero, "abatimento"},
    {219, 2, Numero, "inscrição pagador"},  {221, 14, Numero, "CPF/CNPJ"},        {235, 30, Texto, "nome"},
    {265, 10, Brancos, "brancos"},          {275, 40, Texto, "endereço"},         {315, 12, Texto, "bairro"},
    {327, 8, Texto, "CEP"},                 {335, 15, Texto, "cidade"},           {350, 2, Texto, "UF"},
    {352, 30, Texto, "avalista"},           {382, 10, Brancos, "brancos"},        {392, 2, Numero, "dias de protesto"},
    {394, 1, Zeros, "zero"},                {395, 6, Numero, "sequência"},
    {401, 44, Numero, "chave da NF-e", nullptr, true},
};
// Type and the zero are one literal 20 here, with five messages of 69 behind it. kSofisa2
// describes the same columns but treats the zero as a field of its own and is found by key 2.
constexpr CampoPublicado kSofisa121_2[] = {
    {1, 2, Fixo, "tipo", "20"}, {3, 345, Texto, "mensagens"}, {348, 47, Brancos, "brancos"}, {395, 6, Numero, "sequência"},
};
// The key is 20 and not 2; with the two-character step first, both ways of listing such a record
// work. The 444 goes with the optional key of type 1.
const Tabela kSofisa121400[] = {
    {"0", {"header", kSofisa121H400, 400}}, {"1", {"tipo 1", kSofisa121_1, 400, 444}}, {"20", {"tipo 2", kSofisa121_2, 400}},
    {"9", {"trailer", kT400, 400}},
};

// ---- Vortx CNAB 400: header, type 1 ----
constexpr CampoPublicado kVortxH400[] = {
    {1, 11, Fixo, "identificação", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Numero, "código de transmissão"},      {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "310"},                  {80, 15, Fixo, "nome do banco", "VORTX          "},
    {95, 6, Data6, "data de gravação"},             {101, 10, Brancos, "brancos"},
    {111, 7, Numero, "número da remessa"},          {118, 277, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The literal 100 covers the type and the two columns of the registration kind, so that kind is
// not checked as a number. City and state are one text of 60 columns. Document number must be
// digits, unlike the free text in other tables; aceite is pinned to A and the occurrence to 01.
constexpr CampoPublicado kVortx1[] = {
    {1, 3, Fixo, "tipo", "100"},            {4, 14, Numero, "inscrição"},         {18, 7, Numero, "carteira"},
    {25, 5, Numero, "agência"},             {30, 1, Numero, "dígito da agência"}, {31, 7, Numero, "conta"},
    {38, 25, Texto, "seu número"},          {63, 3, Fixo, "banco", "310"},        {66, 1, Numero, "código da multa"},
    {67, 4, Numero, "multa"},               {71, 11, Numero, "nosso número"},     {82, 1, Numero, "dígito"},
    {83, 10, Brancos, "brancos"},           {93, 1, Numero, "emissão"},           {94, 15, Brancos, "brancos"},
    {109, 2, Fixo, "ocorrência", "01"},     {111, 10, Numero, "documento"},       {121, 6, Data6, "vencimento"},
    {127, 13, Numero, "valor"},             {140, 3, Zeros, "banco cobrador"},    {143, 5, Zeros, "agência cobradora"},
    {148, 2, Texto, "espécie"},             {150, 1, Fixo, "aceite", "A"},        {151, 6, Data6, "emissão"},
    {157, 2, Numero, "instrução 1"},        {159, 2, Numero, "instrução 2"},      {161, 13, Numero, "juros"},
    {174, 6, Numero, "desconto até"},       {180, 13, Numero, "desconto"},        {193, 13, Numero, "IOF"},
    {206, 13, Numero, "abatimento"},        {219, 2, Numero, "inscrição pagador"}, {221, 14, Numero, "CPF/CNPJ"},
    {235, 40, Texto, "nome"},               {275, 40, Texto, "endereço"},         {315, 12, Texto, "mensagem"},
    {327, 8, Numero, "CEP"},                {335, 60, Texto, "cidade e UF"},      {395, 6, Numero, "sequência"},
};
// The lookup finds no row for 100 or 10 and takes key 1, after which kVortx1 verifies the full
// literal.
const Tabela kVortx400[] = {
    {"0", {"header", kVortxH400, 400}}, {"1", {"tipo 1", kVortx1, 400}}, {"9", {"trailer", kT400, 400}},
};

// One test case: which golden to read, with which list of records, how long its lines are, and
// which bank code it must show. Several cases may point to the same list.
struct Golden {
    // File name below the golden directory; the part before the first dot also becomes the name of
    // the test case.
    const char* arquivo;
    // A view of one of the lists above. They are namespace-level objects, so they outlive the test
    // cases that refer to them.
    std::span<const Tabela> tabelas;
    // Either 400 or 240. It selects how a key is formed and where the bank code is looked for; the
    // length of each line is checked from its record, which may also allow a longer one.
    int comprimento;
    const char* banco;  // columns 1-3 of CNAB 240 lines, 77-79 of the CNAB 400 header
};

// Holds no state: the parameter alone drives each case, so the cases do not influence one another.
class PosicoesPublicadas : public ::testing::TestWithParam<Golden> {};

// First the tables of the list are verified, then the file is read, cut into lines, and each line
// is matched and checked. Failures of fields are collected across the whole file; an unreadable
// file, a broken line ending or an unknown record ends the case at once.
TEST_P(PosicoesPublicadas, EveryFieldOfTheGoldenHoldsWhatTheLayoutPublishes) {
    // A reference to the parameter kept by the test framework for the duration of the case, so
    // nothing is copied.
    const Golden& g = GetParam();
    // Tables come before the file because a gap or overlap in a table would leave columns
    // unchecked and make later messages misleading. A table shared by several lists is checked
    // again in each case.
    for (const Tabela& t : g.tabelas) {
        // Uses the same record validator as the layout definitions in the library, which is
        // possible because CampoPublicado is an alias of its field type.
        const ProblemaCampo p = ProblemaDoRegistro(t.r);
        // No reason means no problem. As an expectation and not an assertion, it lets the
        // remaining tables and the file still be examined.
        EXPECT_EQ(p.motivo, nullptr) << DescreverProblema(t.r, p);
    }
    // The goldens are found relative to the source tree, whose path the environment has to
    // provide; running the binary by hand needs the variable set.
    const char* src = std::getenv("MV_SOURCE_DIR");
    // Must stop the case: building a std::string from a null pointer on the next line is
    // undefined.
    ASSERT_NE(src, nullptr);
    // The text has to live until the end of the test, as each line below is a view into it.
    const std::string texto = LerArquivo(std::string(src) + "/boleto/tests/banks/golden/" + g.arquivo);
    // An empty text would skip the loop and fail only at the final count; stopping here names the
    // file instead.
    ASSERT_FALSE(texto.empty()) << g.arquivo;
    // Offset of the current line's first character. It moves past each CR LF, so it equals the
    // size of the text after a properly ended last line.
    std::size_t inicio = 0;
    // The line number is for messages and for recognising the header. The second counter is raised
    // only after a line has been matched and checked.
    int numero = 0, conferidas = 0;
    while (inicio < texto.size()) {
        // Lines are separated by CR LF as a pair. A lone LF is not seen as an end, so it stays
        // inside the line and leads to a wrong length or a wrong field.
        const std::size_t fim = texto.find("\r\n", inicio);
        // The last line needs its CR LF too, and anything after it, such as an end-of-file mark,
        // counts as an unterminated line. Stopping is necessary because the subtraction below
        // would use npos.
        ASSERT_NE(fim, std::string::npos) << g.arquivo << ": line without CR LF";
        // Excludes the CR LF, so its size can be compared directly with 400 or 240.
        const std::string_view linha(texto.data() + inicio, fim - inicio);
        // Skips both characters of the ending. Moving on here, before any check, means that the
        // loop advances whatever happens to the line.
        inicio = fim + 2;
        // Counted from 1, so the value agrees with what an editor shows and the header is number
        // 1.
        ++numero;
        // Record type in its simplest form: column 1 for CNAB 400, column 8 for CNAB 240, where
        // the first seven columns are bank and batch. It is also the text shown when no table is
        // found.
        std::string chave = g.comprimento == 400 ? std::string(linha.substr(0, 1))
                                                 : std::string(linha.substr(7, 1));
        // Each detail line of CNAB 240 has type 3, so the segment letter of column 14 is added: 3
        // and P give 3P. Headers and trailers stay with one character.
        if (g.comprimento == 240 && chave == "3") chave += linha.substr(13, 1);
        // Null stands for not found yet and steers both searches: the first stops trying shorter
        // prefixes, the second keeps its hands off a match.
        const Tabela* tabela = nullptr;
        // CNAB 400 record types of two or three characters ("599", "61") go first.
        for (std::size_t n = g.comprimento == 400 ? 3 : 0; n > 1 && !tabela; --n)
            for (const Tabela& t : g.tabelas)
                if (t.chave == linha.substr(0, n)) tabela = &t;
        // Runs for each line but only acts when the prefix search found nothing; for 240 that is
        // each time, as the prefix search starts at 0 there. Otherwise the bank code at the start
        // of a 240 line could be mistaken for a record key. The first row with the key wins.
        for (const Tabela& t : g.tabelas)
            if (!tabela && t.chave == chave) tabela = &t;
        // Stops the case, as the pointer is used below. A record type that a layout starts to emit
        // thus has to be described in the bank's list before its golden passes.
        ASSERT_NE(tabela, nullptr) << g.arquivo << " line " << numero << ": no published record " << chave;
        // The code stands in each line of a 240 file but only in the header of a 400 one; details
        // there may name a different collecting bank, 341 under a header of 637 for example.
        if (g.comprimento == 240 || numero == 1) {
            // Position 76 is column 77. This comparison makes it possible for shared tables to
            // keep the bank as mere digits: kBradesco400 is used with 237, 329, 457 and 000, and
            // each golden still has to show its own code.
            EXPECT_EQ(linha.substr(g.comprimento == 240 ? 0 : 76, 3), g.banco) << g.arquivo << " line " << numero;
        }
        // One failure per fault, with file, line and record name in front, and the loop continues,
        // so a single run lists every differing field of the golden.
        for (const std::string& e : Conferir(tabela->r, linha))
            ADD_FAILURE() << g.arquivo << " line " << numero << " (" << tabela->r.nome << "): " << e;
        // Reached only if a table was found, so it counts lines that have really gone through
        // Conferir.
        ++conferidas;
    }
    // A remittance needs at least a header, one record and a trailer, so fewer than three checked
    // lines means that the golden is cut short.
    EXPECT_GT(conferidas, 2);
}

// Each row becomes one test case. A new golden needs a row with its list, line length and bank
// code, and nothing else refers to it. Lists shared between rows, such as kBancoBrasil400 or
// kPine400, are checked against each of their goldens, so a change to a table shows its effect on
// all the banks concerned.
INSTANTIATE_TEST_SUITE_P(Goldens, PosicoesPublicadas,
                         ::testing::Values(Golden{"bradesco_remessa400.rem", kBradesco400, 400, "237"},
                                           Golden{"itau_remessa400.rem", kItau400, 400, "341"},
                                           Golden{"caixa_remessa400.rem", kCaixa400, 400, "104"},
                                           Golden{"caixasicob_remessa400.rem", kSicob400, 400, "104"},
                                           Golden{"sofisaitau_remessa400.rem", kSofisaItau400, 400, "637"},
                                           Golden{"qitech_remessa400.rem", kBradesco400, 400, "329"},
                                           Golden{"uy3_remessa400.rem", kBradesco400, 400, "457"},
                                           Golden{"athena_remessa400.rem", kBradesco400, 400, "000"},
                                           Golden{"bocombbm_remessa400.rem", kBocom400, 400, "237"},
                                           Golden{"moneyplus_remessa400.rem", kMoneyPlus400, 400, "274"},
                                           Golden{"moneyplus_remessa400_versao2.rem", kMoneyPlus400v2, 400, "274"},
                                           Golden{"bb_remessa400_convenio6.rem", kBancoBrasil400, 400, "001"},
                                           Golden{"bb_remessa400_convenio7.rem", kBancoBrasil400, 400, "001"},
                                           Golden{"pensebank_remessa400.rem", kBancoBrasil400, 400, "001"},
                                           Golden{"safrabradesco_remessa400.rem", kSafraBradesco400, 400, "422"},
                                           Golden{"bradesco_remessa240.rem", kBradesco240, 240, "237"},
                                           Golden{"citibank_remessa240.rem", kCitiBank240, 240, "745"},
                                           Golden{"santander_remessa240.rem", kSantander240, 240, "033"},
                                           Golden{"santander_remessa400.rem", kSantander400, 400, "033"},
                                           Golden{"santander_remessa400_pix.rem", kSantander400, 400, "033"},
                                           Golden{"sofisasantander_remessa400.rem", kSofisaSantander400, 400, "637"},
                                           Golden{"hsbc_remessa400.rem", kHsbc400, 400, "399"},
                                           Golden{"safra_remessa240.rem", kSafra240, 240, "422"},
                                           Golden{"safra_remessa400.rem", kSafra400, 400, "422"},
                                           Golden{"itau_remessa240.rem", kItau240, 240, "341"},
                                           Golden{"caixa_remessa240.rem", kCaixa240, 240, "104"},
                                           Golden{"caixasicob_remessa240.rem", kSicob240, 240, "104"},
                                           Golden{"moneyplus_remessa240.rem", kBradesco240, 240, "274"},
                                           Golden{"bb_remessa240.rem", kBancoBrasil240, 240, "001"},
                                           Golden{"pensebank_remessa240.rem", kBancoBrasil240, 240, "001"},
                                           Golden{"sisprime_remessa400.rem", kSisprime400, 400, "084"},
                                           Golden{"credisan_remessa400.rem", kCredisan400, 400, "089"},
                                           Golden{"bradescosicoob_remessa400.rem", kBradescoSicoob400, 400, "756"},
                                           Golden{"sicoob_remessa400.rem", kSicoob400, 400, "756"},
                                           Golden{"sicredi_remessa400.rem", kSicredi400A, 400, "748"},
                                           Golden{"sicredi_remessa400_c.rem", kSicredi400C, 400, "748"},
                                           Golden{"sicredi_remessa240_pix.rem", kSicredi240, 240, "748"},
                                           Golden{"sicoob_remessa240.rem", kSicoob240, 240, "756"},
                                           Golden{"ailos_remessa400.rem", kAilos400, 400, "085"},
                                           Golden{"ailos_remessa240.rem", kAilos240, 240, "085"},
                                           Golden{"credisis_remessa400_convenio6.rem", kCredisis400, 400, "097"},
                                           Golden{"credisis_remessa240.rem", kCredisis240, 240, "097"},
                                           Golden{"pine_remessa400.rem", kPine400, 400, "643"},
                                           Golden{"pinebradesco_remessa400.rem", kPine400, 400, "643"},
                                           Golden{"alfa_remessa400.rem", kAlfa400, 400, "025"},
                                           Golden{"c6_remessa400.rem", kC6400, 400, "336"},
                                           Golden{"rendimento_remessa400.rem", kRendimento400, 400, "633"},
                                           Golden{"inter_remessa400.rem", kInter400, 400, "077"},
                                           Golden{"bs2_remessa400.rem", kBS2400, 400, "218"},
                                           Golden{"btgpactual_remessa240.rem", kBTG240, 240, "208"},
                                           Golden{"abcbrasil_remessa400.rem", kABCBrasil400, 400, "246"},
                                           Golden{"abcbrasil_remessa240.rem", kABCBrasil240, 240, "246"},
                                           Golden{"abcbrasil_remessa240_titulos.rem", kABCBrasil240, 240, "246"},
                                           Golden{"amazonia_remessa240.rem", kAmazonia240, 240, "003"},
                                           Golden{"banestes_remessa400.rem", kBanestes400, 400, "021"},
                                           Golden{"banestes_remessa240.rem", kBanestes240, 240, "021"},
                                           Golden{"daycoval_remessa400.rem", kDaycoval400, 400, "707"},
                                           Golden{"banrisul_remessa400.rem", kBanrisul400, 400, "041"},
                                           Golden{"banrisul_remessa240.rem", kBanrisul240, 240, "041"},
                                           Golden{"nordeste_remessa400.rem", kNordeste400, 400, "004"},
                                           Golden{"bic_remessa400.rem", kBic400, 400, "320"},
                                           Golden{"mercantil_remessa400.rem", kMercantil400, 400, "389"},
                                           Golden{"banese_remessa400.rem", kBanese400, 400, "047"},
                                           Golden{"banese_remessa240.rem", kBanese240, 240, "047"},
                                           Golden{"pefisa_remessa400.rem", kPefisa400, 400, "174"},
                                           Golden{"fibra_remessa400.rem", kFibra400, 400, "224"},
                                           Golden{"industrialbrasil_remessa400.rem", kIndustrial400, 400, "604"},
                                           Golden{"sofisa_remessa400.rem", kSofisa121400, 400, "637"},
                                           Golden{"vortx_remessa400.rem", kVortx400, 400, "310"}),
                         [](const auto& info) {
                             // Copied into a std::string because the name is cut and returned by
                             // value.
                             std::string n = info.param.arquivo;
                             // Test names may hold only letters, digits and underscores, so
                             // everything from the dot on is dropped: bradesco_remessa400.rem
                             // becomes bradesco_remessa400. File names must differ before the dot,
                             // since two equal names are refused by the framework, and must not
                             // contain a hyphen there.
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace boleto::banks_testing
