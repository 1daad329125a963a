// The register lists: records made, read, walked and freed in the order they were
// made, the list-index errors, and a walk that stops on an error keeping the rest.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/sped/sped.h"

namespace {

using fiscal::sped::EListError;
using fiscal::sped::RegistroList;

// One log shared by the destructors below: each record adds its number when freed, so the content
// shows both how many were freed and in which order. SetUp empties it before each test.
std::vector<int>& Liberados() {
  static std::vector<int> v;
  return v;
}

struct Filho {
  int n = 0;
  std::string texto = std::string(40, 'x');  // on the heap: a leak or a double free shows
  ~Filho() { Liberados().push_back(n); }
};

// Logs its number negated, to tell a parent from a child with the same number.
struct Pai {
  int n = 0;
  RegistroList<Filho> filhos;
  ~Pai() { Liberados().push_back(-n); }
};

class RegistroListTest : public ::testing::Test {
 protected:
  void SetUp() override { Liberados().clear(); }
  static RegistroList<Filho> Lista(int n) {
    RegistroList<Filho> l;
    for (int i = 1; i <= n; ++i) l.New().n = i;
    return l;
  }
};

TEST_F(RegistroListTest, RecordsStayWhereTheyWereMadeAndAreFreedInThatOrder) {
  {
    RegistroList<Filho> l = Lista(1);
    // Held across 99 more insertions: growing the list must not move a record, because callers
    // keep the references New returned.
    Filho* primeiro = &l[0];
    for (int i = 2; i <= 100; ++i) l.New().n = i;  // the list grows many times
    EXPECT_EQ(primeiro, &l.Items(0));
    EXPECT_EQ(l.Count(), 100u);
    EXPECT_EQ(l.Last().n, 100);
    std::vector<int> lidos;
    for (auto& f : l) lidos.push_back(f.n);
    ASSERT_EQ(lidos.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(lidos[static_cast<std::size_t>(i)], i + 1);
    l.Clear();
    EXPECT_TRUE(l.Empty());
    ASSERT_EQ(Liberados().size(), 100u);
    EXPECT_EQ(Liberados().front(), 1);
    EXPECT_EQ(Liberados().back(), 100);
    l.New().n = 7;  // usable again after Clear
  }
  // The record 7 was freed by the list going out of scope, without a Clear.
  EXPECT_EQ(Liberados().back(), 7);
}

TEST_F(RegistroListTest, AnIndexOutOfTheListRaisesItsError) {
  RegistroList<Filho> l;
  try {
    // On an empty list the last index is 0 - 1, hence the -1 in the message.
    l.Last();
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
  }
  l.New();
  try {
    l[1];
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (1)");
  }
}

TEST_F(RegistroListTest, AMovedListTakesItsRecordsAndNestedListsAreFreedWithTheirParent) {
  RegistroList<Pai> pais;
  Pai& p = pais.New();
  p.n = 1;
  // Assigning from a temporary must move the records: a copy would free the originals, and
  // Liberados is expected to stay empty until the Clear.
  p.filhos = Lista(2);
  RegistroList<Pai> outros = std::move(pais);
  EXPECT_EQ(outros.Count(), 1u);
  EXPECT_EQ(outros[0].filhos.Count(), 2u);
  EXPECT_TRUE(Liberados().empty());
  outros.Clear();
  // The parent's destructor body runs before its members are destroyed, so -1 comes ahead of the
  // children 1 and 2.
  EXPECT_EQ(Liberados(), (std::vector<int>{-1, 1, 2}));
}

TEST_F(RegistroListTest, AWalkFreesEachRecordAfterItAndAnErrorKeepsTheRest) {
  RegistroList<Filho> l = Lista(5);
  std::vector<int> vistos;
  EXPECT_THROW(l.ParaCadaELibera([&](Filho& f) {
                 vistos.push_back(f.n);
                 // At record n the n - 1 before it are already gone and n itself is still alive:
                 // at 3 the log holds two.
                 EXPECT_EQ(Liberados().size(), static_cast<std::size_t>(f.n - 1));
                 if (f.n == 3) throw std::runtime_error("falha");
               }),
               std::runtime_error);
  EXPECT_EQ(vistos, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Liberados(), (std::vector<int>{1, 2}));
  // Record 3, whose visit threw, stays in the list with 4 and 5.
  ASSERT_EQ(l.Count(), 3u);
  EXPECT_EQ(l[0].n, 3);
  EXPECT_EQ(l.Last().n, 5);
  // A second walk resumes at 3, and the log shows no record freed twice.
  l.ParaCadaELibera([](Filho&) {});
  EXPECT_TRUE(l.Empty());
  EXPECT_EQ(Liberados(), (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
