/*
 * Checks Value on its own: converting and iterating proper and improper lists, identity with is_eq
 * against structure with is_equal, deep_copy, symbol interning, and releasing very large
 * structures. read1 builds values from text so tests can write them as literals. The accessors
 * car, cdr, as_pair and as_vector are used both to inspect values and to mutate them.
 */
#include <gtest/gtest.h>

#include "scheme/interpreter.h"
#include "scheme/reader.h"

namespace brask::scheme {
namespace {

// Returns the first datum read from the text, with source name "t".
Value read1(std::string_view text) {
    auto data = Reader::read_all(text, "t");
    EXPECT_TRUE(data);
    return (*data)[0];
}

TEST(Value, ListConversions) {
    // nil converts to an empty vector, while an improper list or a non-list gives no vector at
    // all; from_vec of nothing gives nil back.
    EXPECT_EQ(Value::nil().to_vec()->size(), 0u);
    EXPECT_FALSE(read1("(1 2 . 3)").to_vec());
    EXPECT_FALSE(Value::from_integer(5).to_vec());
    EXPECT_FALSE(read1("(1 2 . 3)").is_list());
    EXPECT_TRUE(Value::nil().is_list());
    EXPECT_FALSE(Value::from_integer(5).is_list());
    EXPECT_EQ(Value::from_vec({}).kind(), Value::Nil);

    // ListIter yields elements while the tail is a pair, then stops and leaves the non-list tail,
    // here 3, in rest().
    ListIter it(read1("(1 2 . 3)"));
    EXPECT_EQ(it.next()->as_integer(), 1);
    EXPECT_EQ(it.next()->as_integer(), 2);
    EXPECT_FALSE(it.next());
    EXPECT_EQ(it.rest().as_integer(), 3);

    // car of a non-pair yields nothing rather than failing.
    EXPECT_FALSE(Value::from_integer(1).car());
    EXPECT_EQ(read1("(1 . 2)").cdr()->as_integer(), 2);
}

TEST(Value, Identity) {
    // is_eq treats empty strings as the same, while two equal non-empty strings differ. It also
    // separates integer 2 from float 2.0 and 0.0 from -0.0. A values object is not even eq to
    // itself, while clone keeps identity.
    Value s = Value::new_string("ab");
    Value values = Value::new_values({});
    EXPECT_TRUE(Value::new_string("").is_eq(Value::new_string("")));
    EXPECT_FALSE(Value::new_string("ab").is_eq(Value::new_string("ab")));
    EXPECT_TRUE(s.is_eq(s.clone()));
    EXPECT_FALSE(Value::from_integer(2).is_eq(Value::from_float(2.0)));
    EXPECT_FALSE(Value::from_float(0.0).is_eq(Value::from_float(-0.0)));
    EXPECT_TRUE(Value::from_float(1.5).is_eq(Value::from_float(1.5)));
    EXPECT_FALSE(values.is_eq(values));
    EXPECT_TRUE(Value::nil().is_eq(Value::nil()));
    EXPECT_TRUE(Value::unspecified().is_eq(Value::unspecified()));
    EXPECT_FALSE(Value::nil().is_eq(Value::from_bool(false)));
    Value pair = read1("(1)");
    EXPECT_TRUE(pair.is_eq(pair));
    EXPECT_FALSE(pair.is_eq(read1("(1)")));
}

TEST(Value, StructuralEquality) {
    EXPECT_TRUE(Value::new_string("ab").is_equal(Value::new_string("ab")));
    EXPECT_TRUE(read1("(1 #(2) \"s\")").is_equal(read1("(1 #(2) \"s\")")));
    EXPECT_FALSE(read1("(1 #(2) \"s\")").is_equal(read1("(1 #(2) \"t\")")));
    EXPECT_FALSE(read1("(1 2)").is_equal(read1("(1 2 3)")));
    EXPECT_FALSE(read1("#(1 2)").is_equal(read1("#(1 2 3)")));
    EXPECT_FALSE(read1("(1 . 2)").is_equal(read1("(1 . 2.0)")));
    EXPECT_FALSE(Value::from_integer(1).is_equal(Value::from_float(1.0)));
    EXPECT_FALSE(Value::new_string("a").is_equal(Value::new_symbol("a")));
    // Hash tables never compare equal, even two empty ones.
    EXPECT_FALSE(Value::new_hash_table().is_equal(Value::new_hash_table()));
}

TEST(Value, DeepCopySharesLeavesOnly) {
    Value original = read1("(\"a\" (\"b\") #(\"c\"))");
    // The copy rebuilds pairs and vectors but points at the same string objects. Writing into the
    // copy's car or its vector slot therefore leaves the original's text unchanged.
    Value copy = original.deep_copy();
    EXPECT_TRUE(copy.is_equal(original));
    EXPECT_FALSE(copy.is_eq(original));
    EXPECT_TRUE(copy.car()->is_eq(*original.car()));  // the same string object
    copy.as_pair().car = Value::from_integer(1);
    EXPECT_EQ(original.to_text(true), "(\"a\" (\"b\") #(\"c\"))");
    // In ("a" ("b") #("c")), two cdrs followed by a car reach the vector.
    Value vector = copy.as_pair().cdr.as_pair().cdr.as_pair().car;
    vector.as_vector()[0] = Value::from_integer(2);
    EXPECT_EQ(original.to_text(true), "(\"a\" (\"b\") #(\"c\"))");
}

TEST(Value, SymbolsAreInternedPerThreadAcrossInterpreters) {
    // Interning is per thread, so ids stay stable after the first interpreter is destroyed and a
    // second one is made.
    SymbolId id = intern("value-test-name");
    EXPECT_EQ(intern("value-test-name"), id);
    EXPECT_EQ(symbol_name(id), "value-test-name");
    {
        Interpreter first;
        first.define_global(intern("shared-name"), Value::from_integer(1));
    }
    SymbolId before = intern("shared-name");
    Interpreter second;
    EXPECT_EQ(intern("shared-name"), before);
    EXPECT_NE(intern("another-name"), before);
}

// Freeing goes through a worklist, so neither a long list nor a deep nesting overflows the stack.
TEST(Value, FreeingLongAndDeepStructures) {
    Value list;
    // Each step conses in front, building a list a million cells long; assigning an empty Value
    // then frees it.
    for (int i = 0; i < 1000000; ++i) list = Value::cons(Value::from_integer(i), std::move(list));
    list = Value();
    Value nested;
    // Here the nesting runs through car, a million levels deep.
    for (int i = 0; i < 1000000; ++i) nested = Value::cons(std::move(nested), Value::nil());
    nested = Value();
    Value vectors;
    for (int i = 0; i < 1000000; ++i) vectors = Value::new_vector({std::move(vectors)});
    vectors = Value();
    SUCCEED();
}

}  // namespace
}  // namespace brask::scheme
