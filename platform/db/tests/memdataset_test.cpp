/*
 * Checks the in-memory dataset through its public interface: records are appended, edited, sorted,
 * filtered and walked, and cursor position, field values and listener events are compared with
 * exact expectations. Most cases share a fixture that opens a three-field dataset, fills it by
 * Append, field setters and Post, and reads the order back by walking from First to Eof. That walk
 * moves the cursor, so a case checks the current record before it asks for the codes. A recorder
 * turns listener callbacks into strings, which makes both their order and their absence testable.
 */
#include <platform/db/memdataset.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform::db;
using platform::sys::Currency;

namespace {

// Text read as money goes through the currency parser: any number of
// decimals rounds, a value past the range is a clear error.
TEST(ValueText, LongCurrencyTextsRoundOrFailClearly) {
    // The 5 stands at the 132nd decimal, far below half of 0,0001, so the amount rounds to zero.
    EXPECT_EQ(Value("0," + std::string(131, '0') + "5").AsCurrency(), Currency());
    // One raw unit is 0,0001, so -1,00005 lies halfway between raw -10000 and -10001. The final 1,
    // after 130 more zeros, puts it past the half, so rounding to nearest gives -10001 whatever
    // the rule for ties.
    EXPECT_EQ(Value("-1,00005" + std::string(130, '0') + "1").AsCurrency(), Currency::FromRaw(-10001));
    // About 1.2e19 whole units already exceeds the largest signed 64-bit integer, about 9.2e18,
    // before four decimals are counted; an exception is wanted, not a wrapped amount.
    EXPECT_THROW(Value("12345678901234567890").AsCurrency(), platform::sys::Exception);
}

// Appends one text per callback in arrival order. The cases declare it as a local while the
// dataset is a fixture member that outlives it, so each must call RemoveListener before the
// recorder goes out of scope.
class Recorder : public DataSetListener {
public:
    void DataChanged(DataSet&) override { events.push_back("data"); }
    void RecordMoved(DataSet&) override { events.push_back("moved"); }
    // The state is read during the callback, so the text shows what a listener would find at that
    // moment. Whatever is not Browse, Edit or Insert is recorded as "inactive".
    void StateChanged(DataSet& ds) override {
        events.push_back(ds.State() == DataSetState::Browse ? "browse"
                         : ds.State() == DataSetState::Edit ? "edit"
                         : ds.State() == DataSetState::Insert ? "insert" : "inactive");
    }
    void FieldChanged(DataSet&, Field& f) override { events.push_back("field " + f.FieldName()); }
    std::vector<std::string> events;
};

class MemDataSetTest : public ::testing::Test {
protected:
    // Fields must be defined before CreateDataSet, which leaves the dataset open and empty; the
    // navigation case relies on that empty start.
    void SetUp() override {
        ds.AddFieldDef("CODIGO", DataType::Integer);
        ds.AddFieldDef("NOME", DataType::String, 40);
        ds.AddFieldDef("VALOR", DataType::Currency);
        ds.CreateDataSet();
    }
    // Money comes as text with a decimal comma, so each call also runs the text conversion of the
    // field. The lower-case "nome" exercises lookup without regard to case.
    void Add(int code, const std::string& name, const char* value) {
        ds.Append();
        ds.FieldByName("CODIGO").SetAsInteger(code);
        ds.FieldByName("nome").SetAsString(name);
        ds.FieldByName("VALOR").SetAsString(value);
        ds.Post();
    }
    // Lists the visible records in their current order, so sorting and filtering show in the
    // result. It leaves the cursor at Eof: move it before using the current record again.
    std::vector<int> Codes() {
        std::vector<int> out;
        for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("CODIGO").AsInteger());
        return out;
    }
    MemDataSet ds;
};

// Fields by name, asked in any order and case, row after row: each its own field; of a
// name given twice the first; after the fields change, the new ones.
TEST(DataSetFields, ByNameInAnyOrderAndTheFirstOfANameGivenTwice) {
    MemDataSet ds;
    // "b" repeats "B" in another case, so the field at index 3 is one that a lookup by name must
    // not return.
    for (const char* n : {"A", "B", "C", "b"}) ds.AddFieldDef(n, DataType::Integer);
    ds.CreateDataSet();
    // The second pass repeats the same names, so a lookup that follows earlier ones must still
    // give the same fields.
    for (int vez = 0; vez < 2; ++vez) {
        for (const char* n : {"C", "A", "b", "c", "B", "a"}) {
            const Field* f = ds.FindField(n);
            ASSERT_NE(f, nullptr) << n;
            // Addresses are compared, not values: C maps to index 2, A to 0, and both spellings of
            // B to 1.
            EXPECT_EQ(f, &ds.Fields(n[0] == 'C' || n[0] == 'c' ? 2 : n[0] == 'A' || n[0] == 'a' ? 0 : 1)) << n;
        }
    }
    EXPECT_EQ(ds.FindField("D"), nullptr);
    ds.Close();
    MemDataSet outro;
    for (const char* n : {"X", "Y", "Z"}) outro.AddFieldDef(n, DataType::Integer);
    outro.CreateDataSet();
    EXPECT_EQ(outro.FindField("Z"), &outro.Fields(2));
    EXPECT_EQ(outro.FindField("x"), &outro.Fields(0));
    EXPECT_EQ(outro.FindField("Y"), &outro.Fields(1));
    // An unknown name gives a null pointer from FindField but an exception from FieldByName.
    EXPECT_THROW(outro.FieldByName("A"), DataSetError);
}

TEST_F(MemDataSetTest, AppendEditPostCancelDelete) {
    Add(3, "Caneta", "1,50");
    Add(1, "Lápis", "0,75");
    Add(2, "Borracha", "2");
    EXPECT_EQ(ds.RecordCount(), 3u);
    EXPECT_EQ(Codes(), (std::vector<int>{3, 1, 2}));

    // Locate also moves the cursor, and the Edit below works on the record it found.
    ASSERT_TRUE(ds.Locate("NOME", Value("lápis"), {.caseInsensitive = true}));
    ds.Edit();
    ds.FieldByName("VALOR").SetAsCurrency(Currency::FromRaw(9999));
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("VALOR").AsString(), "0,75");
    ds.Edit();
    ds.FieldByName("VALOR").SetAsCurrency(Currency::FromRaw(9999));
    ds.Post();
    EXPECT_EQ(ds.FieldByName("VALOR").AsCurrency(), Currency::FromRaw(9999));

    ds.First();
    ds.Delete();
    EXPECT_EQ(Codes(), (std::vector<int>{1, 2}));
    EXPECT_THROW(ds.FieldByName("NOME").SetAsString("x"), DataSetError);  // not editing
}

TEST_F(MemDataSetTest, InsertGoesBeforeCurrent) {
    Add(1, "A", "1");
    Add(3, "C", "3");
    ds.Last();
    // The cursor is on code 3, so the new record takes position 2 and pushes 3 to the end.
    ds.Insert();
    ds.FieldByName("CODIGO").SetAsInteger(2);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(ds.RecNo(), 2u);
    EXPECT_EQ(Codes(), (std::vector<int>{1, 2, 3}));
}

TEST_F(MemDataSetTest, DeleteOrNextLoopEnds) {
    for (int i = 1; i <= 6; ++i) Add(i, "N", "0");
    ds.First();
    // Delete brings the following record under the cursor, so Next belongs to the other branch
    // only: after deleting 2, an extra Next would skip 3. Deleting 6, the last record, must still
    // let the loop reach Eof.
    while (!ds.Eof()) {
        if (ds.FieldByName("CODIGO").AsInteger() % 2 == 0) ds.Delete();
        else ds.Next();
    }
    EXPECT_EQ(Codes(), (std::vector<int>{1, 3, 5}));
}

TEST_F(MemDataSetTest, SortsByFieldsAndKeepsOrderWhileEditing) {
    Add(1, "Banana", "5");
    Add(2, "abacate", "5");
    Add(3, "Cereja", "1");
    // DESC applies to CODIGO alone. Record 3 leads with value 1; records 1 and 2 tie at 5, and the
    // descending code puts 2 before 1.
    ds.SetIndexFieldNames("VALOR;CODIGO DESC");
    EXPECT_EQ(Codes(), (std::vector<int>{3, 2, 1}));
    ds.SetIndexFieldNames("NOME");
    EXPECT_EQ(Codes(), (std::vector<int>{1, 3, 2}));  // byte order: upper case first
    ds.First();
    ds.Edit();
    ds.FieldByName("NOME").SetAsString("Zebra");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 1);  // cursor follows the record
    EXPECT_EQ(ds.RecNo(), 2u);                            // Cereja, Zebra, abacate
    EXPECT_THROW(ds.SetIndexFieldNames("NADA"), DataSetError);
}

TEST_F(MemDataSetTest, FilterHidesRecordsUntilCleared) {
    // Odd codes get 10 and even ones 20, so the limit of 15 keeps 2 and 4. Locate then searches
    // the visible records only, which is why code 3 is not found until the filter is off.
    for (int i = 1; i <= 5; ++i) Add(i, "N" + std::to_string(i), i % 2 ? "10" : "20");
    ds.SetFilter([](const DataSet& d) { return d.FieldByName("VALOR").AsCurrency() > Currency(15); });
    ds.SetFiltered(true);
    EXPECT_EQ(Codes(), (std::vector<int>{2, 4}));
    EXPECT_FALSE(ds.Locate("CODIGO", Value(3)));
    ds.SetFiltered(false);
    EXPECT_TRUE(ds.Locate("CODIGO", Value(3)));
    EXPECT_TRUE(ds.Locate("NOME", Value("n5"), {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(ds.RecNo(), 5u);
    EXPECT_FALSE(ds.Locate("CODIGO", Value("abc")));  // no conversion: no match
}

TEST_F(MemDataSetTest, NavigationFollowsDelphi) {
    EXPECT_TRUE(ds.Bof());
    EXPECT_TRUE(ds.Eof());
    EXPECT_THROW(ds.Edit(), DataSetError);
    EXPECT_THROW(ds.Delete(), DataSetError);
    Add(1, "A", "1");
    Add(2, "B", "2");
    ds.First();
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    // The first Next reaches record 2; the second finds nothing further and only sets Eof.
    ds.Next();
    ds.Next();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 2);  // stays on the last record
    ds.SetRecNo(1);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "A");
    ds.Close();
    EXPECT_THROW(ds.First(), DataSetError);
}

TEST_F(MemDataSetTest, ListenersHearStateDataAndMoves) {
    Recorder r;
    ds.AddListener(&r);
    Add(1, "A", "1");
    // Append reports the state, each setter its field under the defined name ("NOME", though asked
    // as "nome"), and Post gives the last three. Listeners may depend on this order.
    EXPECT_EQ(r.events, (std::vector<std::string>{"insert", "field CODIGO", "field NOME", "field VALOR",
                                                   "moved", "browse", "data"}));
    r.events.clear();
    ds.RemoveListener(&r);
    ds.First();
    EXPECT_TRUE(r.events.empty());
}

TEST_F(MemDataSetTest, DisplayTextUsesFormatAndLabel) {
    Add(1, "A", "1234,5");
    Field& f = ds.FieldByName("VALOR");
    EXPECT_EQ(f.DisplayLabel(), "VALOR");
    f.SetDisplayLabel("Valor");
    // In the format the comma asks for grouping and the point marks the decimals; the output uses
    // the local separators, the other way round.
    f.SetDisplayFormat(",0.00");
    EXPECT_EQ(f.DisplayLabel(), "Valor");
    EXPECT_EQ(f.DisplayText(), "1.234,50");
}

}  // namespace

namespace {

// A bulk load tells the listeners once, at the outer scope's end, even when
// it ends by an exception; a scope in which nothing happened tells nothing.
TEST_F(MemDataSetTest, ABulkLoadIsHeardOnceAtTheEnd) {
    Recorder r;
    ds.AddListener(&r);
    {
        // Scopes nest: the end of the inner one releases nothing, so the recorder is still empty
        // after it.
        ControlsDisabled fora(ds);
        {
            ControlsDisabled dentro(ds);
            for (int i = 0; i < 100; ++i) Add(i, "Item", "1");
            ds.First();
        }
        EXPECT_TRUE(r.events.empty());
        EXPECT_TRUE(ds.ControlsDisabled());
    }
    // At seven events per Add, as in the listener case, 100 additions would give 700; held back,
    // they shrink to one of each kind.
    EXPECT_EQ(r.events, (std::vector<std::string>{"browse", "data", "moved"}));
    EXPECT_EQ(ds.RecNo(), 1u);
    r.events.clear();
    try {
        ControlsDisabled carga(ds);
        // The field definitions survive Close, so CreateDataSet needs no new AddFieldDef. The
        // scope ends while the exception unwinds, so the events have arrived before the handler
        // runs.
        ds.Close();
        ds.CreateDataSet();
        Add(7, "Outro", "2");
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(ds.ControlsDisabled());
    EXPECT_EQ(r.events, (std::vector<std::string>{"browse", "data", "moved"}));
    r.events.clear();
    { ControlsDisabled nada(ds); }
    EXPECT_TRUE(r.events.empty());
    ds.RemoveListener(&r);
}

}  // namespace
